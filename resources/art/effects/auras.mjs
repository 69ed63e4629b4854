// What lies over a tile or a unit: flashes, shields, shells, markers and status icons.
import {
  alpha,
  animation,
  around,
  blue,
  circle,
  ellipse,
  emblem,
  form,
  glow,
  icons,
  inside,
  lighten,
  line,
  linear,
  move,
  ngon,
  orange,
  path,
  pink,
  polar,
  poly,
  purple,
  rect,
  red,
  scale,
  shine,
  snow,
  sparkle,
  sprite,
  star,
  steel,
  teal,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { bubble, neon, spiral, zigzag } from './shapes.mjs';

const thin = { outline: 2.5 };

const honeycomb = (color) =>
  times(25, (i) => {
    const [column, row] = [(i % 5) - 2, Math.floor(i / 5) - 2];
    return line(form.ngon(column * 22.5 + (row % 2 ? 11 : 0), row * 19.5, 13, 6), color, 1.5, { opacity: 0.45 });
  });

const dome = (color, radius) => [
  circle(0, 0, radius, bubble(color)),
  line(form.circle(0, 0, radius), lighten(color, 0.5), 2.5),
  shine(-radius * 0.45, -radius * 0.6, 10, 4),
];

const iceBlock = [
  poly([-36, -30, -14, -41, 24, -39, 38, -22, 37, 32, 22, 39, -28, 39, -38, 24], [lighten(blue[0], 0.6), blue[0]], {
    outline: 2.5,
    stroke: white,
    opacity: 0.62,
  }),
  poly([-32, -27, -13, -36, 0, -35, -33, 6], white, { opacity: 0.55 }),
  line('M33 4L18 16L22 33M18 16L6 14', white, 2, { opacity: 0.8 }),
  sparkle(25, -27, 9),
];

const titanium = [
  path('M0-42L35-30V2Q35 30 0 43Q-35 30-35 2V-30Z', steel, { outline: 3, stroke: white, opacity: 0.85 }),
  path('M0-33L-27-24V2Q-27 23 0 34Z', white, { opacity: 0.5 }),
  sparkle(20, -22, 13),
];

const statusIcon = (color, drawing) => sprite(32, 32, [circle(0, 0, 13, color, thin), drawing]);

const upgrade = (color) =>
  sprite(110, 110, [
    glow(0, 0, 55, color, 0.9),
    neon(form.circle(0, 0, 36), color[0], 2.5),
    [-14, 8].map((y) => line(`M-15 ${y + 10}L0 ${y - 5}L15 ${y + 10}`, white, 6)),
  ]);

const wing = (t) =>
  sprite(
    64,
    64,
    move(
      24,
      10,
      turn(12 * Math.sin(2 * Math.PI * t), [
        [
          [-4, 30, teal],
          [22, 38, blue],
          [48, 43, snow],
        ].map(([angle, length, color]) =>
          turn(angle - 14, path(`M0 0Q${-length / 2} -13 ${-length} -3Q${-length / 2} 9 0 0Z`, color, { outline: 2 })),
        ),
        circle(-2, 0, 5, orange, { outline: 2 }),
      ]),
    ),
  );

const shock = (seed) => [
  glow(0, 0, 42, yellow, 0.45),
  times(3, (i) => turn(i * 60 + seed * 25, neon(zigzag([-33, 0], [33, 0], 6, 9, seed * 3 + i), yellow[1], 2))),
];
const trapperBall = [circle(0, 0, 12, steel, thin), circle(0, 0, 5.5, yellow, { outline: 1.5 })];

export default {
  eft_tile_flash: sprite(120, 120, [
    glow(0, 0, 60, lighten(blue[0], 0.5), 1),
    rect(0, 0, 76, 76, 14, white, { opacity: 0.92 }),
  ]),
  eft_border_x2: sprite(120, 64, [
    scale([1, 0.53], glow(0, 0, 60, yellow, 1)),
    rect(0, 0, 80, 22, 11, white, { opacity: 0.9 }),
  ]),
  eft_potal_power: sprite(100, 100, [glow(0, 0, 50, purple, 1), around(3, neon(spiral(40, 1), pink[0], 3))]),
  eft_robot_field: sprite(84, 84, [inside(form.circle(0, 0, 39), honeycomb(pink[0])), dome(pink[1], 39)]),
  eft_alien_frozen: sprite(88, 90, iceBlock),
  eft_alien_frozen_boss: sprite(176, 180, scale(2, iceBlock)),
  eft_titanium_shield: sprite(84, 96, titanium),
  eft_titanium_shield_b: sprite(168, 192, scale(2, titanium)),
  eft_alien_aura: sprite(170, 170, [
    glow(0, 0, 85, orange, 0.8),
    around(12, poly([0, -82, 7, -48, -7, -48], yellow[0])),
    neon(form.circle(0, 0, 48), orange[0], 4),
  ]),
  eft_shell_flash: sprite(150, 150, [
    glow(0, 0, 75, blue, 0.8),
    ngon(0, 0, 56, 6, white, { opacity: 0.4 }),
    neon(form.ngon(0, 0, 56, 6), blue[0], 4),
  ]),
  eft_shell_assimilate: sprite(104, 104, [
    dome(purple[0], 44),
    around(6, poly([0, -36, 6, -48, -6, -48], purple, { outline: 1.5 })),
  ]),
  eft_shell_chrome: sprite(104, 104, [
    inside(form.circle(0, 0, 46), honeycomb(white)),
    dome(steel[0], 46),
    sparkle(30, -31, 11),
  ]),
  eft_shell_spiky: sprite(116, 116, [
    around(12, poly([0, -55, 7, -42, -7, -42], orange, { outline: 2 })),
    dome(orange[1], 42),
  ]),
  eft_pod_power: upgrade(purple),
  eft_potion_power: upgrade(red),
  eft_potionmax_power: upgrade(yellow),
  eft_robot_shock: sprite(88, 88, shock(0)),
  robot_trapper_ball: sprite(32, 32, trapperBall),
  HL_pwr_bounce: sprite(82, 82, [
    glow(0, 0, 41, orange),
    [-12, 10].map((y) => line(`M-18 ${y + 10}L0 ${y - 8}L18 ${y + 10}`, orange[0], 7, thin)),
  ]),

  eft_icon_stunner: statusIcon(orange, star(0, 0.5, 10, white)),
  eft_icon_hypnotist: statusIcon(pink, line(spiral(9, 2), white, 2.4)),
  eft_icon_enfeebler: statusIcon(purple, poly([0, 10, 8, 0, 3.5, 0, 3.5, -9, -3.5, -9, -3.5, 0, -8, 0], white)),
  eft_icon_aim: statusIcon(red, [line(form.circle(0, 0, 6), white, 2), around(4, line('M0-10V-4', white, 2))]),

  eft_trail: sprite(64, 32, rect(0, 0, 64, 32, 0, linear([white, alpha(white, 0)], 90))),
  eft_quantum: sprite(36, 56, [
    line('M0 24V-4', steel[0], 5, thin),
    ellipse(0, 8, 11, 3.5, purple, { outline: 2 }),
    circle(0, -13, 10, purple, thin),
    shine(-3, -17, 3.5),
  ]),
  eft_quantum_light: sprite(64, 64, [glow(0, 0, 32, pink, 1), sparkle(0, 0, 17)]),
  eft_weapon_blocker: sprite(36, 52, [
    glow(0, 0, 18, blue),
    path('M0-21L14-15V3Q14 15 0 22Q-14 15-14 3V-15Z', blue, thin),
    emblem('cancel', 0, -1, 19, white),
  ]),

  ...animation(
    'morphling',
    8,
    (t) =>
      sprite(100, 100, [
        glow(0, 0, 50, pink, 1),
        path(
          times(5, (i) => form.circle(...polar(15 + 4 * Math.sin(4 * Math.PI * t + i * 2), 72 * (i + t)), 19)).join(''),
          [pink[0], purple[1]],
          { outline: 2.5, stroke: white },
        ),
        turn(360 * t, line(spiral(22, 2), white, 3.5)),
      ]),
    { fps: 18 },
  ),
  ...animation(
    'coin_flip',
    6,
    (t) => sprite(60, 60, scale([Math.max(0.2, Math.abs(Math.cos(Math.PI * t))), 1], icons.coin())),
    { fps: 20 },
  ),
  ...animation(
    'monster_power_trapper_shock_2',
    5,
    (t, i) =>
      sprite(88, 108, [neon(zigzag([0, -46], [0, 8], 4, 6, i), yellow[1], 2), move(0, 8, shock(i), trapperBall)], {
        pivot: [0.5, 1],
      }),
    { fps: 14 },
  ),
  ...animation('eft_suit_wing', 8, wing, { fps: 12 }),
  ...animation(
    'eft_select_ring',
    6,
    (t) =>
      sprite(136, 136, [
        circle(0, 0, 54, bubble(yellow[1], 0.6)),
        turn(60 * t, around(6, neon(form.arc(0, 0, 56, 0, 38), yellow[1], 3.2))),
      ]),
    { fps: 18 },
  ),
};
