// The ground under each zone's level buttons. Its road follows the zone's path file.
import { readFileSync } from 'node:fs';
import {
  circle,
  darken,
  each,
  form,
  ink,
  lighten,
  line,
  linear,
  mix,
  pad,
  path,
  place,
  rect,
  seeded,
  sprite,
  times,
  white,
} from '../lib/index.mjs';
import { curve, groundShadow, land, pool, skyline, zoneLook, ZONES } from '../world/scenery.mjs';

const [WIDTH, HEIGHT] = [640, 1640];
const TERRACES = 7;
// The middle of the alien that marks the open level, above its button; it takes as much room as a big prop.
const MARKER_RISE = 64;

export function roadOf(zone) {
  const file = new URL(`../../Background/MapData/map_data_${zone}.json`, import.meta.url);
  const points = JSON.parse(readFileSync(file, 'utf8')).map(({ x, y }) => [x, -y]);
  return [[points[0][0], HEIGHT / 2], ...points];
}

function terraces(look, random) {
  return times(TERRACES, (i) => {
    const top = -HEIGHT / 2 - 60 + (i * HEIGHT) / TERRACES;
    const ridge = skyline(top, look.isPlated ? 0 : 34, random);
    const tone = mix(look.ground[0], look.ground[1], 0.5 - (0.4 * i) / TERRACES);
    return [
      path(land(ridge, top + 340), linear([tone, mix(tone, look.ground[1], 0.7)])),
      line(curve(ridge), lighten(tone, 0.22), 5),
    ];
  });
}

function texture(look, random) {
  if (look.isPlated) {
    const plateAt = (i) => [-280 + (i % 6) * 112, -790 + Math.floor(i / 6) * 117];
    return times(90, (i) => line(form.rect(...plateAt(i), 104, 108, 8), ink, 2, { opacity: 0.16 }));
  }
  return times(150, (i) => {
    const [x, y] = [random(-320, 320), random(-820, 820)];
    return i % 2
      ? line(`M${x} ${y}q5-6 10 0q5-6 10 0`, darken(look.ground[1], 0.2), 2.5, { opacity: 0.35 })
      : circle(x, y, random(1.5, 3.5), white, { opacity: 0.3 });
  });
}

// Spots that keep clear of the road, of the alien that stands above the open level, and of each other, the big ones
// first.
export function scatter(road, random) {
  const between = road.slice(1).map(([x, y], i) => [(x + road[i][0]) / 2, (y + road[i][1]) / 2]);
  const taken = [...road, ...between].map(([x, y]) => ({ x, y, room: 44 }));
  taken.push(...road.slice(1).map(([x, y]) => ({ x, y: y - MARKER_RISE, room: 46 })));
  const find = (count, room, isPool) => {
    const found = [];
    for (let attempt = 0; attempt < 900 && found.length < count; attempt++) {
      const spot = { x: random(-305, 305), y: random(-700, 740), room, isPool };
      if (taken.some((other) => Math.hypot(other.x - spot.x, other.y - spot.y) < other.room + room)) continue;
      taken.push(spot);
      found.push(spot);
    }
    return found;
  };
  return [...find(5, 72, true), ...find(22, 46), ...find(26, 27)].sort((a, b) => a.y - b.y);
}

function ground(zone, isExtreme) {
  const [look, road, random] = [zoneLook(zone, isExtreme), roadOf(zone), seeded(zone)];
  const feature = ({ x, y, room, isPool }, i) =>
    isPool
      ? pool(look, x, y, room, room * 0.58, random)
      : place(x, y + room * 0.8, room / 42, groundShadow(), look.props[i % look.props.length]);
  return sprite(
    WIDTH,
    HEIGHT,
    [
      rect(0, 0, WIDTH, HEIGHT, 0, look.ground[1]),
      terraces(look, random),
      texture(look, random),
      line(curve(road), ink, 70, { opacity: 0.2 }),
      line(curve(road), look.road[1], 60),
      line(curve(road), look.road[0], 50),
      scatter(road, random).map(feature),
    ],
    { res: 1.24 },
  );
}

// The horizon at the top of a map, and the dark foreground at its foot.
function upperTile(look) {
  const random = seeded(2);
  const ridge = skyline(70, 12, random);
  return sprite(
    WIDTH,
    230,
    [
      path(land(ridge, -120), linear(look.sky)),
      times(40, () => circle(random(-320, 320), random(-110, 40), random(1, 2), white, { opacity: 0.7 })),
      line(curve(ridge), darken(look.ground[1], 0.4), 7),
      ridge.slice(1, -1).map(([x, y], i) => place(x + 20, y + 14, 0.7, look.props[i])),
    ],
    { res: 1.24 },
  );
}

function lowerTile(look) {
  const ridge = skyline(-22, 16, seeded(5));
  return sprite(WIDTH, 130, path(land(ridge, 80), darken(look.ground, 0.4)), { res: 1 });
}

export default each(ZONES, (zone) =>
  each([false, true], (isExtreme) => {
    const tile = `z${pad(zone)}_map${isExtreme ? '_hell' : ''}_tile`;
    return {
      [`mat_bg${pad(zone)}_map${isExtreme ? '_ex' : ''}`]: ground(zone, isExtreme),
      [`${tile}_up`]: upperTile(zoneLook(zone, isExtreme)),
      [`${tile}_down`]: lowerTile(zoneLook(zone, isExtreme)),
    };
  }),
);
