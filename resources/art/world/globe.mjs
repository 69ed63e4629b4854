// Round worlds, for the map and the story.
import {
  alpha,
  circle,
  darken,
  form,
  glow,
  ink,
  inside,
  lighten,
  line,
  path,
  place,
  radial,
  seeded,
  turn,
  white,
} from '../lib/index.mjs';
import { blob, zoneLook } from './scenery.mjs';

export const RADIUS = 100;

/** A lit ball of radius 100 in a colour pair, with a drawing on its surface. */
export const ball = (color, ...surface) => [
  circle(0, 0, RADIUS, color, { outline: 5 }),
  inside(
    form.circle(0, 0, RADIUS),
    surface,
    circle(
      0,
      0,
      RADIUS,
      radial(
        [
          [0, alpha(white, 0.2)],
          [0.45, alpha(ink, 0)],
          [1, alpha(ink, 0.3)],
        ],
        0.35,
        0.3,
        0.8,
      ),
    ),
    path('M-90 62A108 108 0 0 0 62-90H120V120H-90Z', ink, { opacity: 0.2 }),
  ),
  line(form.arc(0, 0, RADIUS - 11, 292, 332), white, 7, { opacity: 0.55 }),
];

export const craters = (color) =>
  [
    [-42, -22, 21],
    [34, 30, 27],
    [30, -50, 13],
    [-30, 52, 13],
    [72, -14, 9],
  ].map(([x, y, r]) => [
    circle(x, y + 3, r, lighten(color[0], 0.3), { opacity: 0.7 }),
    circle(x, y, r, darken(color[1], 0.2)),
  ]);

/** A drawing inside a tilted ring. */
export function ringed(color, drawing) {
  const half = (sweep) => turn(-16, line(`M-140 0A140 34 0 0 ${sweep} 140 0`, color, 11, { outline: 3.5 }));
  return [half(1), drawing, half(0)];
}

/** Props standing on the rim, at degrees from the top. */
export const onRim = (props, angles, size = 0.52) =>
  angles.map((angle, i) => turn(angle, place(0, 3 - RADIUS, size, props[i % props.length])));

const PLATING = 'M-100-40H100M-100 34H100M-34-100Q-64 0-34 100M38-100Q68 0 38 100';

function surfaceOf(look, zone) {
  const random = seeded(zone * 3);
  if (look.isPlated) {
    return [
      line(PLATING, ink, 4, { opacity: 0.55 }),
      [
        [-74, -4],
        [78, -4],
        [0, 66],
        [0, -68],
      ].map(([x, y]) => line(`M${x - 10} ${y}h20`, look.pool[0], 7, { outline: 2 })),
      circle(0, -3, 31, ink),
      glow(0, -3, 44, '#ff3a5c', 0.9),
      circle(0, -3, 17, ['#ffb3b3', '#e01040'], { outline: 0 }),
    ];
  }
  const seas = [
    [-62, -28, 46, 34],
    [44, 52, 60, 34],
    [58, -56, 30, 20],
    [-52, 70, 26, 15],
  ].map((spot) => blob(...spot, random));
  return [
    seas.map((sea) => [line(sea, look.road[0], 9), path(sea, look.pool, { outline: 0 })]),
    [
      [8, -22],
      [-26, 42],
      [62, 8],
    ].map(([x, y], i) => place(x, y, 0.46, look.props[i])),
  ];
}

/** The planet of zone 1 to 6. Its top is kept clear for the aliens that jump there. */
export function zonePlanet(zone, isExtreme = false) {
  const look = zoneLook(zone, isExtreme);
  const globe = [onRim(look.props, [-52, 50, 74, -78, -128, 132]), ball(look.ground, surfaceOf(look, zone))];
  const ring = { 2: look.road[0], 6: look.pool[1] }[zone];
  return [glow(0, 0, 150, look.pool, 0.75), ring ? ringed(ring, globe) : globe];
}

/** The shield that the robots put around a planet, without its light. */
export function shieldMesh() {
  const cells = [-3, -2, -1, 0, 1, 2, 3].flatMap((row) =>
    [-3, -2, -1, 0, 1, 2, 3].map((column) => form.ngon((column + (Math.abs(row) % 2) / 2) * 52, row * 45, 30, 6)),
  );
  return inside(form.circle(0, 0, 128), line(cells.join(''), '#9fe4ff', 2.5, { opacity: 0.5 }));
}

export const shieldLight = () => [
  circle(
    0,
    0,
    130,
    radial([
      [0, alpha(ink, 0.5)],
      [0.7, alpha('#2a2a9a', 0.45)],
      [1, alpha('#6fd3ff', 0.7)],
    ]),
  ),
  line(form.circle(0, 0, 130), '#c8f0ff', 4),
  line(form.arc(0, 0, 117, 300, 335), white, 6, { opacity: 0.7 }),
];
