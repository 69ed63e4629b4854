// The tiles that change a slide: arrows, stones, portals, jumpers, lava, mimics, rockets and towers.
import {
  animation,
  around,
  blue,
  circle,
  darken,
  each,
  ellipse,
  form,
  glow,
  green,
  grey,
  ink,
  inside,
  lighten,
  line,
  mirrored,
  move,
  orange,
  path,
  pink,
  poly,
  purple,
  radial,
  rect,
  red,
  scale,
  shadow,
  shine,
  slate,
  snow,
  sparkle,
  sprite,
  steel,
  teal,
  text,
  thin,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { PAIR_COLORS } from './pairs.mjs';

const TAU = 2 * Math.PI;
const tile = (...drawing) => sprite(82, 82, drawing);

const pad = (color) => [
  rect(0, 0, 71, 71, 12, darken([color[1], darken(color[1], 0.35)], 0.1), { outline: 2.5 }),
  line(form.rect(0, 0, 68, 68, 11), color[0], 3),
];

const POINTER = [0, -25, 22, -1, 9, -1, 9, 23, -9, 23, -9, -1, -22, -1];
const pointer = (color) => poly(POINTER, [white, color[0]], { outline: 3.5 });
const wing = path('M10 6Q18-2 29 2Q27 8 23 9Q25 13 19 15Q19 20 10 19Z', snow, { outline: 2.5 });
const ice = [
  rect(0, 0, 71, 71, 12, lighten(blue[0], 0.5), { opacity: 0.5 }),
  inside(
    form.rect(0, 0, 71, 71, 12),
    poly([-40, 8, 8, -40, 24, -40, -40, 24], white, { opacity: 0.4 }),
    poly([-4, 40, 40, -4, 40, 3, 3, 40], white, { opacity: 0.4 }),
  ),
  path('M-27-35H27L23-23L18-31L10-19L4-31L-6-25L-13-31L-21-18Z', snow, { outline: 1.5 }),
];

const ROCK = [-29, 26, -32, 1, -20, -22, 3, -29, 24, -18, 32, 6, 27, 26];
const rock = (color) => [
  shadow(0, 29, 33, 6.5),
  poly(ROCK, color, { outline: 3.5 }),
  poly([-20, -22, 3, -29, 24, -18, 4, -9, -17, -8], white, { opacity: 0.28 }),
  poly([24, -18, 32, 6, 27, 26, 9, 26, 13, 4, 4, -9], ink, { opacity: 0.16 }),
];

const stick = (x) => [
  rect(x, 3, 12, 38, 4, red, { outline: 2.5 }),
  rect(x - 2.5, 3, 2.5, 30, 1, white, { opacity: 0.4 }),
];

function portal(color, middle) {
  const arm = line('M0-6C12-10 19-1 17 12', lighten(color[0], 0.45), 3.2, { opacity: 0.9 });
  return [
    circle(0, 0, 31, color, { outline: 3.5 }),
    circle(0, 0, 24, radial([color[0], color[1], darken(color[1], 0.75)]), { outline: 2.5 }),
    middle ?? [around(4, arm), glow(0, 0, 14, white, 1)],
    turn(45, around(4, rect(0, -29, 11, 9, 3, steel, { outline: 2.2 }))),
  ];
}

const jumper = (color, lit) => [
  shadow(0, 30, 32, 6),
  lit && glow(0, -4, 36, color, 0.6),
  rect(0, 25, 54, 10, 4, slate, thin),
  line('M-13 19L13 14L-13 8L13 2', steel[0], 4.5, { outline: 2.5 }),
  path(form.ellipse(0, -4, 31, 11) + form.ellipse(0, -10, 31, 11), darken(color, 0.25), thin),
  ellipse(0, -10, 31, 11, color, { outline: 0 }),
  ellipse(0, -10, 19, 6, white, { opacity: 0.45 }),
  lit && poly([0, -36, 13, -23, 5, -23, 5, -12, -5, -12, -5, -23, -13, -23], snow, { outline: 2.6 }),
];

function lava(t) {
  const bubble = ([x, y, r], i) => {
    const age = (t + i * 0.37) % 1;
    return circle(x, y - age * 4, r * (0.35 + age * 0.75), yellow, {
      outline: 1.6,
      stroke: red[1],
      opacity: Math.min(1, 4 * (1 - age)),
    });
  };
  const sway = 3 * Math.sin(t * TAU);
  return tile(
    rect(0, 0, 71, 71, 13, ['#5a2438', '#34162f'], { outline: 2.5 }),
    path(
      'M-28-17Q-28-30-12-27Q0-33 14-27Q31-28 27-10Q33 2 27 15Q28 31 10 27Q-2 32-14 27Q-31 27-27 9Q-33-4-28-17Z',
      radial([yellow[1], orange[1], red[1]], 0.5, 0.5, 0.62),
    ),
    line(`M${-18 + sway}-10q7-6 14 0M${2 - sway} 13q7-6 14 0`, yellow[0], 3, { opacity: 0.8 }),
    [
      [12, -10, 8],
      [-12, 12, 7],
      [-2, -17, 4.5],
    ].map(bubble),
  );
}

function mimic(t) {
  const squash = 1 + 0.05 * Math.sin(t * TAU);
  const body = form.rect(0, -28, 56, 56, 15);
  return tile(
    shadow(0, 30, 28, 6),
    glow(0, 0, 40, pink, 0.4),
    move(
      0,
      28,
      scale(
        [squash, 1 / squash],
        [
          path(body, [pink[0], purple[1]], { outline: 3.5 }),
          inside(body, move(-60 + 120 * t, -28, turn(25, rect(0, 0, 13, 90, 0, white, { opacity: 0.4 })))),
          text('?', 0, -28, 44, white, thin),
        ],
      ),
    ),
  );
}

function drill(t) {
  const cone = form.poly([0, -38, 15, -8, -15, -8]);
  const flame = 11 + 4 * Math.sin(t * TAU);
  return tile(
    path(`M-8 22Q0 ${26 + 2 * flame} 8 22Z`, [yellow[0], orange[1]], { outline: 2 }),
    mirrored(poly([11, 4, 24, 18, 24, 27, 11, 21], orange, thin)),
    rect(0, 7, 26, 32, 6, red, thin),
    circle(0, 8, 6, teal, { outline: 2.4 }),
    path(cone, steel, thin),
    inside(
      cone,
      times(5, (i) => line(`M-16 ${-44 + 9 * (i + t)}l32 9`, slate[1], 2.6)),
    ),
  );
}

export default {
  ...each({ up: 0, right: 90, down: 180, left: 270 }, (degrees, word) => ({
    [`tile_arrow_${word}`]: tile(pad(teal), turn(degrees, pointer(teal))),
    [`tile_arrow_flash_${word}`]: tile(
      pad(orange),
      glow(0, 0, 34, yellow, 0.8),
      turn(degrees, mirrored(wing), pointer(yellow)),
    ),
    [`tile_arrow_${word}_freeze`]: tile(pad(blue), turn(degrees, pointer(blue)), ice),
  })),

  tile_stone: tile(rock(grey), line('M-15-6L-3 4L-6 17M-3 4L11-1', slate[1], 2.8)),
  tile_stone_bounce: tile(
    rock(lighten(blue, 0.1)),
    circle(0, 2, 18, orange, thin),
    line('M-8-7L8-3L-8 2L8 7L-8 11', white, 3.2, { outline: 1.6 }),
  ),
  tile_stone_dynamite: tile(
    rock(slate),
    line('M0-15Q1-27 13-27', snow[1], 2.6, { outline: 1.6 }),
    turn(-10, [-13, 13, 0].map(stick), rect(0, 4, 41, 8, 2, yellow, { outline: 2.2 })),
    glow(16, -27, 14, yellow, 1),
    sparkle(16, -27, 10, yellow[0]),
  ),

  ...each(PAIR_COLORS, (color, pair) => ({ [`tile_portal_${pair}`]: tile(glow(0, 0, 41, color, 0.9), portal(color)) })),
  tile_portal_broken: tile(
    portal(grey, [circle(0, 0, 24, slate[1]), line('M8-31L-3-11L8-2L-6 10L0 31M-3-11L-17-9M8-2L21 3', ink, 3)]),
  ),

  tile_jump_0: tile(jumper(grey, false)),
  tile_jump_1: tile(jumper(green, true)),
  tile_jump_2: tile(jumper(pink, true)),

  ...animation('LavaTile', 10, lava, { fps: 9 }),
  ...animation('Mimic', 12, mimic, { fps: 10 }),
  ...animation('Drill', 4, drill, { fps: 20 }),

  robot_builder_tower: tile(
    shadow(0, 32, 30, 6),
    poly([-11, 2, 11, 2, 17, 26, -17, 26], slate, thin),
    rect(0, 28, 48, 9, 3, yellow, thin),
    line('M-15 31l5-6M-3 31l5-6M9 31l5-6', ink, 3.4),
    move(0, -8, [
      around(4, rect(0, -21, 10, 14, 2, slate, thin), rect(0, -27, 13, 4, 1.5, red, { outline: 2 })),
      path(form.ngon(0, 0, 20, 8, 22.5), steel, thin),
      circle(0, 0, 12, ink),
      glow(0, 0, 17, red, 1),
      circle(0, 0, 7, red, { outline: 0 }),
      shine(-2.5, -3, 3, 1.8),
    ]),
  ),
};
