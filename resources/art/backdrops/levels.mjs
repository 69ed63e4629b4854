// What lies behind the board in each world. It is kept dim, so that the board and its numbers stand out.
import {
  circle,
  colors,
  darken,
  each,
  form,
  glow,
  indigo,
  ink,
  line,
  linear,
  mix,
  orange,
  pad,
  path,
  place,
  rect,
  seeded,
  space,
  sprite,
  times,
} from '../lib/index.mjs';
import { ball, craters } from '../world/globe.mjs';
import { crystals, land, skyline, stars, zoneLook, ZONES } from '../world/scenery.mjs';

const [WIDTH, HEIGHT] = [640, 1386];
const RIDGES = [-330, -60, 250, 500];
const palette = Object.values(colors);

const backdrop = (drawing) =>
  sprite(WIDTH, HEIGHT, [drawing, rect(0, 0, WIDTH, HEIGHT, 0, ink, { opacity: 0.42 })], { res: 0.73 });

function landscape(look, seed) {
  const random = seeded(seed);
  const hills = RIDGES.map((y, depth) => {
    const ridge = skyline(y, 36, random);
    const haze = 0.72 - depth * 0.14;
    return [
      ridge
        .slice(1, -1)
        .map(([x, top], i) =>
          place(x + random(-40, 40), top + 22, 0.8 + depth * 0.22, look.props[(i + depth) % look.props.length]),
        ),
      path(land(ridge, HEIGHT / 2 + 10), darken(mix(look.ground, look.sky[1], haze), 0.25), { outline: 3 }),
    ];
  });
  return backdrop([
    rect(0, 0, WIDTH, HEIGHT, 0, linear([look.sky[0], [0.3, look.sky[1]], look.sky[1]])),
    place(0, -500, 1, stars(WIDTH, 380, 70, random)),
    glow(190, -560, 150, look.pool, 0.5),
    place(190, -560, 0.6, ball(look.pool, craters(look.pool))),
    hills,
  ]);
}

function robotShip() {
  const random = seeded(3);
  const porthole = (x, y) => [
    circle(x, y, 74, indigo, { outline: 5 }),
    circle(x, y, 60, space),
    place(x, y, 1, stars(80, 80, 12, random)),
  ];
  const garland = (y) => [
    line(`M-320 ${y}Q-160 ${y + 90} 0 ${y}Q160 ${y + 90} 320 ${y}`, ink, 4),
    times(16, (i) => {
      const along = ((i % 8) + 0.5) / 8;
      const spot = [-300 + i * 40, y + 180 * along * (1 - along) + 10];
      return [glow(...spot, 30, palette[i % 5]), circle(...spot, 8, palette[i % 5], { outline: 2 })];
    }),
  ];
  return backdrop([
    rect(0, 0, WIDTH, HEIGHT, 0, linear(['#4a3f8f', '#6a2a62'])),
    times(36, (i) =>
      line(form.rect(-240 + (i % 4) * 160, -616 + Math.floor(i / 4) * 154, 150, 144, 12), ink, 4, { opacity: 0.3 }),
    ),
    [-460, 0, 460].map((y) => [porthole(-200, y), porthole(200, y), garland(y - 170)]),
  ]);
}

const prisma = {
  ...zoneLook(4),
  sky: ['#150c44', '#6a2c9a'],
  pool: colors.blue,
  props: palette.map((color) => crystals(color)((same) => same)),
};

export default {
  ...each(ZONES, (zone) => ({
    [`z${pad(zone)}_planet_bg`]: landscape(zoneLook(zone), zone),
    [`z${pad(zone)}_planet_bg_hell`]: landscape(zoneLook(zone, true), zone),
  })),
  z01_mid_planet_bg: landscape({ ...zoneLook(1), sky: ['#3a1466', '#e0703c'], pool: orange }, 8),
  color_planet_bg: landscape(prisma, 9),
  robotship_christmas_bg: robotShip(),
};
