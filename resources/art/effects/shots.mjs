// Projectiles and beams. Bullets point right; blades, spears and rays grow from their pivot.
import {
  alpha,
  around,
  blue,
  circle,
  each,
  ellipse,
  form,
  glow,
  green,
  icons,
  ink,
  line,
  linear,
  move,
  orange,
  path,
  pink,
  place,
  poly,
  purple,
  rect,
  red,
  shine,
  sparkle,
  sprite,
  steel,
  teal,
  times,
  white,
  yellow,
} from '../lib/index.mjs';
import { beam, neon, spiral, zigzag } from './shapes.mjs';

const FROM_LEFT = [0, 0.5];
const FROM_BASE = [0.5, 0];

const tail = (color, half) => path(`M-46 0L22 ${-half}V${half}Z`, linear([alpha(color, 0), alpha(color, 0.9)], 90));
const comet = (color, head) =>
  sprite(96, 56, [tail(color[1], 13), tail(color[0], 7), glow(20, 0, 27, color, 0.9), head], { pivot: [0.7, 0.5] });
const orb = (color) => [circle(20, 0, 11, color, { outline: 2 }), circle(22, -2, 5.5, white)];

const LIGHTNING = { '': blue, 2: purple };

export default {
  eft_bullet: comet(purple, orb(purple)),
  eft_bullet_acid: comet(green, [
    orb(green),
    circle(-4, -9, 4, green[0]),
    circle(-18, 7, 3, green[0]),
    circle(2, 11, 2.5, green[0]),
  ]),
  eft_bullet_fire: comet(orange, [
    path('M36 0Q34-17 12-16L-14-17L0-8L-26 0L0 8L-14 17L12 16Q34 17 36 0Z', [yellow[1], red[1]], { outline: 0 }),
    circle(21, 0, 10, yellow[0]),
  ]),
  eft_bullet_lighting: comet(blue, [neon(zigzag([-40, 0], [20, 0], 6, 11, 1), blue[0], 3), sparkle(20, 0, 20)]),
  eft_alien_bullet: comet(teal, [
    path('M42 0L12-13L19 0L12 13Z', teal, { outline: 2 }),
    poly([36, 0, 20, -5, 23, 0, 20, 5], white),
  ]),
  eft_robot_bullet: comet(red, [rect(18, 0, 32, 14, 7, red, { outline: 2.5 }), rect(20, -1, 20, 5, 2.5, white)]),
  eft_robot_bullet_big: sprite(84, 84, [
    glow(0, 0, 42, red),
    around(4, poly([0, -36, 13, -8, -7, -7], steel, { outline: 3 })),
    circle(0, 0, 12, red, { outline: 3 }),
    circle(0, 0, 4, white),
  ]),

  eft_alien_blade: sprite(
    276,
    70,
    [
      path('M-138 0Q-60-40 138 0Q-60 40-138 0Z', alpha(teal[1], 0.45)),
      path('M-138 0Q-60-24 136 0Q-60 24-138 0Z', teal[0]),
      path('M-134 0Q-60-10 126 0Q-60 10-134 0Z', white),
    ],
    { pivot: FROM_LEFT },
  ),
  eft_alien_spear: sprite(
    140,
    44,
    [
      path('M-70 0L34-11V11Z', linear([alpha(red[1], 0), orange[1]], 90)),
      poly([66, 0, 22, -17, 31, 0, 22, 17], orange, { outline: 3 }),
      poly([58, 0, 29, -10, 35, 0], white, { opacity: 0.8 }),
    ],
    { pivot: FROM_LEFT },
  ),
  eft_alien_saw: sprite(
    230,
    230,
    [
      glow(0, 0, 115, teal, 0.5),
      around(12, poly([-24, -80, 16, -108, 22, -80], steel, { outline: 3 })),
      line(form.circle(0, 0, 74), steel[1], 20, { outline: 3 }),
      line(form.circle(0, 0, 74), teal[0], 6),
      around(3, line(form.arc(0, 0, 50, 0, 70), white, 5, { opacity: 0.6 })),
    ],
    { res: 1.5 },
  ),
  eft_robot_aim: sprite(56, 56, [
    glow(0, 0, 28, red, 0.6),
    poly([-22, -18, 0, -6, 22, -18, 0, 20], red, { outline: 3 }),
  ]),
  eft_robot_spiral: sprite(124, 124, [glow(0, 0, 62, purple), line(spiral(52, 3), pink[0], 7, { outline: 2.5 })]),
  eft_bigfist_up: sprite(84, 96, [
    glow(0, -8, 40, orange),
    [-16, 0, 16].map((x) => line(`M${x} 26V44`, yellow[0], 4)),
    place(0, -8, 1.15, icons.fist()),
  ]),
  eft_jump_fist: sprite(96, 96, [
    path(form.star(0, 0, 44, 10, 0.66), [yellow[0], orange[1]], { outline: 2 }),
    icons.fist(red),
  ]),

  eft_robot_laser: sprite(64, 56, rect(0, 0, 64, 56, 26, beam(red[1])), { slice: [28, 0, 28, 0], pivot: FROM_LEFT }),
  eft_heal_ray: sprite(34, 32, rect(0, 0, 34, 32, 0, beam(green[1], 90), { opacity: 0.85 }), { pivot: FROM_BASE }),
  eft_heal_wave: sprite(44, 20, line('M-18 5Q0-12 18 5', green[0], 5)),
  eft_tile_mimic_01: sprite(
    82,
    82,
    [rect(0, 0, 76, 76, 14, white, { opacity: 0.55 }), line(form.rect(0, 0, 76, 76, 14), white, 5)],
    { slice: 24, pivot: FROM_LEFT },
  ),

  eft_robot_link: sprite(
    48,
    26,
    [rect(0, 0, 48, 26, 12, beam(purple[1])), line('M-18 0H18', pink[0], 13), line('M-18 0H18', white, 6)],
    {
      slice: [14, 0, 14, 0],
      pivot: FROM_LEFT,
    },
  ),
  eft_robot_link_glow: sprite(64, 48, rect(0, 0, 64, 48, 22, beam(pink[0])), {
    slice: [24, 0, 24, 0],
    pivot: FROM_LEFT,
  }),

  ...each(LIGHTNING, (color, suffix) => ({
    [`eft_power_light${suffix}`]: sprite(14, 8, rect(0, 0, 14, 8, 0, beam(color[0], 90)), { pivot: FROM_BASE }),
    [`eft_card_lightling_glow${suffix}`]: sprite(
      90,
      100,
      ellipse(0, 0, 45, 50, linear([alpha(color[1], 0), alpha(color[1], 0.5), alpha(color[1], 0)], 90)),
      { slice: [0, 48, 0, 48], pivot: FROM_BASE, res: 1 },
    ),
    [`eft_card_lightling_corner${suffix}`]: sprite(96, 96, [glow(0, 0, 48, color, 1), sparkle(0, 0, 32)]),
  })),

  eft_path: sprite(
    56,
    41,
    [rect(0, 0, 56, 41, 0, yellow[1], { opacity: 0.25 }), line('M-15 7L0-8L15 7', yellow[0], 7, { outline: 2.5 })],
    { pivot: FROM_BASE },
  ),

  eft_rocket: sprite(64, 112, [
    [-1, 1].map((side) => poly([14 * side, 10, 28 * side, 34, 28 * side, 48, 12 * side, 38], red, { outline: 3 })),
    rect(0, 42, 20, 12, 3, orange, { outline: 3 }),
    path('M0-51C22-30 22 10 15 40H-15C-22 10-22-30 0-51Z', steel, { outline: 3 }),
    path('M0-51Q12-39 16-22H-16Q-12-39 0-51Z', red, { outline: 3 }),
    circle(0, -2, 8, blue, { outline: 3 }),
    move(
      0,
      24,
      times(3, (i) => rect(-8 + 8 * i, 0, 3, 12, 1.5, ink)),
    ),
    shine(-3, -5, 3),
  ]),
};
