// Everything that floats on the world map.
import {
  alpha,
  animation,
  around,
  blue,
  circle,
  clip,
  colors,
  darken,
  each,
  ellipse,
  fade,
  form,
  glow,
  green,
  icons,
  indigo,
  ink,
  inside,
  line,
  linear,
  mirrored,
  move,
  orange,
  pad,
  path,
  pink,
  place,
  polar,
  poly,
  purple,
  rect,
  red,
  scale,
  seeded,
  slate,
  snow,
  sparkle,
  sprite,
  steel,
  teal,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { ball, craters, onRim, ringed, shieldLight, shieldMesh, zonePlanet } from './globe.mjs';
import { blob, crystals, zoneLook, ZONES } from './scenery.mjs';

const edge = { outline: 3 };
const plain = (color) => color;
const planet = (drawing) => sprite(300, 300, drawing, { res: 1.6 });
const small = (drawing) => sprite(200, 200, scale(0.64, drawing), { res: 1.6 });
const moon = (drawing) => sprite(128, 128, scale(0.42, drawing));

const hardMoon = (zone) => {
  const look = zoneLook(zone);
  return [onRim(look.props, [-58, 62], 0.62), ball(darken(look.ground, 0.12), craters(look.ground))];
};
const extremeMoon = (zone) => [
  [-50, 50, -110, 110, 180].map((angle) => turn(angle, poly([-20, -92, 0, -142, 20, -92], red, { outline: 6 }))),
  ball(
    zoneLook(zone, true).ground,
    line('M-100-20L-44-8L-20-46L20-30L40-96M-20-46L-30-100M-44-8L-6 34L50 16L100 40M-6 34L-20 100', '#ff9a5c', 9, {
      outline: 3,
    }),
  ),
];

function sun(color, face, rayTurn = 0) {
  return [
    turn(rayTurn, around(12, poly([-20, -96, 0, -140, 20, -96], color, { outline: 5 }))),
    ball(color),
    mirrored(ellipse(58, 24, 15, 9, red[0], { opacity: 0.6 })),
    face,
  ];
}
const asleep = [mirrored(line('M20-6Q36 10 52-6', ink, 8)), circle(0, 40, 9, ink)];
const awake = [
  mirrored(circle(36, -10, 15, ink)),
  [-41, 31].map((x) => circle(x, -15, 5.5, white)),
  path('M-28 26Q0 34 28 26Q24 62 0 62Q-24 62-28 26Z', ink),
  ellipse(0, 53, 12, 6, red[0]),
];
const sunny = [yellow[0], orange[1]];

const palette = Object.values(colors);
const prisma = (hues, core) => [
  onRim(
    hues.map((color) => crystals(color)(plain)),
    [0, 72, 144, 216, 288],
    0.66,
  ),
  ball(
    core,
    hues.map((color, i) => path(form.arc(0, 0, 110, i * 72 - 36, i * 72 + 36) + 'L0 0Z', color, { outline: 2 })),
    sparkle(0, 0, 42, core),
  ),
];
const district = (color) => [onRim([crystals(color)(plain)], [-44, 48, 0], 0.6), ball(color, craters(color))];

const gate = (light, emblem) =>
  sprite(170, 170, [
    mirrored(rect(34, -56, 26, 30, 5, slate, edge)),
    poly([-66, -44, 66, -44, 76, 10, 30, 62, 0, 78, -30, 62, -76, 10], steel),
    line('M-56-32H56M-60 12L-26 50M60 12L26 50', ink, 3, { opacity: 0.35 }),
    circle(0, 6, 40, ink),
    circle(0, 6, 34, light, { outline: 0 }),
    place(0, 6, 0.95, emblem),
  ]);
const laser = (color) =>
  sprite(
    16,
    32,
    rect(0, 0, 16, 32, 0, linear([alpha(color, 0), [0.36, color], [0.5, white], [0.64, color], alpha(color, 0)])),
  );

const gift = (color) => [
  rect(0, 0, 30, 26, 4, color, edge),
  line('M0-13V13M-15-2H15', yellow[0], 5),
  mirrored(ellipse(7, -18, 7, 5, yellow, { outline: 2 })),
];
const eye = (open) =>
  sprite(
    64,
    44,
    open > 0.1
      ? scale([1, open], mirrored(circle(14, 0, 9, '#ff5a6e'), circle(11, -3, 3, white)))
      : mirrored(line('M6 0H22', '#ff5a6e', 4)),
  );

function galaxy() {
  const random = seeded(4);
  const grain = (i) =>
    circle(...polar(8 + i * 0.75 + random(-7, 7), i * 2.6 + (i % 2) * 180), random(0.7, 2), i % 3 ? pink[0] : white, {
      opacity: random(0.3, 0.8),
    });
  return scale([1, 0.5], glow(0, 0, 130, purple, 0.35), glow(0, 0, 34, white, 0.6), times(150, grain));
}

function rocks() {
  const random = seeded(9);
  return [
    [-40, 6, 22],
    [14, -22, 13],
    [40, 20, 16],
    [-6, 38, 7],
    [64, -16, 6],
  ].map(([x, y, r]) => [
    path(blob(x, y, r, r * 0.85, random), darken(slate, 0.1), { outline: 2.5 }),
    circle(x + r / 4, y, r / 4, ink, { opacity: 0.3 }),
  ]);
}

export default {
  z00_planet: planet([
    glow(0, 0, 150, teal, 0.7),
    onRim(
      [4, 3, 1, 3].map((i) => zoneLook(1).props[i]),
      [-56, 54, 84, -96],
      0.62,
    ),
    ball(teal, craters(teal)),
  ]),
  ...each(ZONES, (zone) => ({
    [`z${pad(zone)}_planet`]: planet(zonePlanet(zone)),
    [`z${pad(zone)}_planet_hard`]: moon(hardMoon(zone)),
    [`z${pad(zone)}_planet_hell`]: moon(extremeMoon(zone)),
  })),
  planet_shield: sprite(270, 270, shieldMesh(), { res: 1.5 }),
  planet_shield_light: sprite(270, 270, shieldLight(), { res: 1.5 }),

  daily_planet_a: small(sun(['#a79fd8', '#5d559c'], asleep)),
  daily_planet_b: small([glow(0, 0, 156, orange, 1), sun(sunny, awake)]),
  ...animation(
    'daily_planet_anim',
    6,
    (t) => small([glow(0, 0, 156, red, 0.9), sun([orange[0], red[1]], awake, t * 30)]),
    { fps: 8 },
  ),
  color_planet: small([glow(0, 0, 156, white, 0.7), prisma(palette, snow)]),
  color_planet_off: small(
    prisma(
      palette.map((color) => darken(color, 0.62)),
      slate,
    ),
  ),
  ...each(colors, (color, name) => ({
    [`color_world_${name}`]: sprite(180, 180, scale(0.58, glow(0, 0, 155, color, 1), district(color)), { res: 1.6 }),
    [`color_world_${name}_off`]: sprite(180, 180, scale(0.58, district(darken(color, 0.62))), { res: 1.6 }),
  })),
  color_map_ring: sprite(
    420,
    420,
    [glow(0, 0, 150, ink, 0.7), line(form.circle(0, 0, 196), white, 4, { opacity: 0.4, dash: '2 14' })],
    { res: 1 },
  ),

  planet_gate_lock: gate(red, icons.padlock()),
  planet_gate_unlock: gate(green, icons.goldStar()),
  planet_gate_lock_light: laser('#ff3a5c'),
  planet_gate_unlock_light: laser('#4ff0b0'),
  planet_gate_field: sprite(
    16,
    64,
    rect(0, 0, 16, 64, 0, linear([alpha(white, 0), alpha(white, 0.6), alpha(white, 0)])),
  ),
  planet_gate_net: sprite(36, 36, line('M-18-18L18 18M18-18L-18 18', white, 2)),
  planet_gate_plate: sprite(50, 84, [
    rect(0, 0, 42, 76, 6, steel, edge),
    rect(0, 0, 26, 58, 3, indigo, { outline: 0 }),
    line('M-13-10H13M-13 10H13', blue[0], 2),
  ]),

  event_ship: sprite(200, 160, [
    path('M-46 0Q-48-58 0-58Q48-58 46 0Z', steel),
    rect(0, -22, 66, 30, 13, ink),
    move(14, -56, turn(16, poly([-20, 0, 0, -21, 20, 0], green, edge))),
    ellipse(0, 38, 46, 18, slate),
    ellipse(0, 16, 92, 27, red),
    [-66, -34, 0, 34, 66].map((x, i) => circle(x, 26 - Math.abs(x) / 7, 7, [yellow, teal][i % 2], { outline: 2 })),
    place(-66, -12, 0.85, gift(blue)),
    place(66, -12, 0.85, gift(purple)),
  ]),
  ...each([1, 0.5, 0], (open, i) => ({ [`event_ship_blink_${i}`]: eye(open) })),
  event_ship_blink: clip(
    [0, 1, 2, 2, 1, 0].map((i) => `event_ship_blink_${i}`),
    { fps: 16, loop: false },
  ),

  supply_ship_planet: sprite(124, 124, [
    glow(0, 0, 62, yellow, 0.5),
    line('M-8 8V26M8 8V26', ink, 3),
    move(0, 38, gift(red)),
    poly([-30, -14, -50, -44, -14, -30], blue, edge),
    path('M-46-22Q-10-44 24-34Q50-26 54-10Q40 10 0 10Q-30 10-46-2Z', orange),
    ellipse(24, -18, 14, 10, teal, edge),
    poly([-22, -22, -6, -13, -22, -4], snow, { outline: 2 }),
  ]),
  supply_ship_map: sprite(96, 128, [
    mirrored(poly([18, 10, 42, 38, 42, 56, 16, 40], red, edge)),
    rect(0, 46, 26, 12, 3, slate, edge),
    path('M0-56Q38-20 22 42H-22Q-38-20 0-56Z', snow),
    inside('M0-56Q38-20 22 42H-22Q-38-20 0-56Z', rect(0, -46, 60, 36, 0, red[1])),
    place(0, 10, 0.85, gift(green)),
  ]),

  far_galaxy: sprite(280, 150, galaxy(), { res: 1.2 }),
  far_planet: sprite(
    300,
    220,
    fade(0.3, ringed(purple[0], ball(purple, line('M-100-30H100M-100 14H100M-100 52H100', indigo[0], 14)))),
    { res: 1 },
  ),
  far_rocks: sprite(150, 100, rocks(), { res: 1.5 }),
  map_route_dot: sprite(12, 12, circle(0, 0, 4, '#cfc8ff')),
};
