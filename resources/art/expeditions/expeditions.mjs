// The crafts, the places they fly to, and the fittings of the expedition popups.
import {
  alpha,
  blue,
  brown,
  card,
  circle,
  darken,
  each,
  ellipse,
  emblem,
  form,
  glow,
  green,
  icons,
  indigo,
  ink,
  inside,
  lighten,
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
  rim,
  seeded,
  shadow,
  shine,
  slate,
  snow,
  sprite,
  steel,
  teal,
  thin,
  times,
  turn,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

const windows = (count, x, y, gap) =>
  times(count, (i) => [circle(x + i * gap, y, 7, teal, { outline: 2.5 }), shine(x + i * gap - 2, y - 2, 3)]);
const leg = (x, lean) => line(`M${x} 24L${x + lean} 48m-9 0h18`, steel[1], 5, thin);

const saucer = [
  leg(-34, -10),
  leg(34, 10),
  rect(-72, 8, 22, 20, 5, slate, thin),
  path('M-36-4A36 40 0 0 1 36-4Z', lighten(teal, 0.2)),
  shine(-14, -26, 10, 4),
  ellipse(0, 22, 40, 13, slate, thin),
  ellipse(0, 8, 72, 21, green),
  times(5, (i) => circle((i - 2) * 25, 15 - 2 * Math.abs(i - 2) ** 1.5, 5, yellow, { outline: 2 })),
];

const rocket = [
  leg(-30, -8),
  leg(36, 8),
  poly([-70, -44, -40, -40, -10, -14, -62, -10], blue),
  rect(-76, 8, 22, 30, 6, slate, thin),
  path('M-68-18Q30-38 88 8Q30 46-68 32Z', snow),
  path('M52-13Q72-4 88 8Q72 18 52 24Q60 6 52-13Z', blue, thin),
  windows(3, -18, 0, 24),
  poly([-58, 20, -8, 22, -44, 46, -72, 46], blue, thin),
];

const freighter = [
  leg(-44, -8),
  leg(48, 8),
  [-8, 22].map((y) => rect(-82, y, 22, 22, 5, slate, thin)),
  poly([-66, -20, -78, -52, -52, -50, -26, -20], orange),
  line('M-4-30V-48', steel[0], 4, thin),
  circle(-4, -50, 5, yellow, thin),
  path('M10-22Q20-46 48-40Q62-34 66-18Z', teal, thin),
  path('M-74-24H50Q88-18 94 12Q88 34 60 36H-74Z', red),
  rect(-6, 24, 132, 9, 3, orange, { outline: 2 }),
  windows(5, -46, 0, 25),
];

const CRAFTS = [saucer, rocket, freighter];

const crate = (x, y, size, color) => [
  rect(x, y, size, size, 5, color, thin),
  line(
    form.rect(x, y, size - 12, size - 12, 2) + `M${x - size / 2 + 6} ${y + size / 2 - 6}l${size - 12} ${12 - size}`,
    darken(color[1], 0.3),
    2.5,
  ),
];

const FRAME = form.rect(0, 0, 516, 238, 22);

function scenery(sky, ground, seed, landmark) {
  const random = seeded(seed);
  const stars = times(40, () =>
    circle(random(-258, 258), random(-119, 20), random(0.7, 1.8), white, { opacity: random(0.3, 1) }),
  );
  const craters = times(9, (i) =>
    ellipse(i * 60 - 240 + random(-14, 14), random(34, 110), random(10, 22), random(3, 6), darken(ground[1], 0.25), {
      opacity: 0.6,
    }),
  );
  return sprite(526, 248, [
    inside(
      FRAME,
      rect(0, 0, 520, 242, 0, linear(sky)),
      stars,
      landmark,
      path('M-270 30L-210-8L-160 14L-110-4L-50 20L120 16L190-12L270 24V130H-270Z', darken(ground[1], 0.4)),
      path('M-270 30Q0-6 270 30V130H-270Z', ground, thin),
      craters,
    ),
    line(FRAME, ink, 5),
  ]);
}

const badge = (color, drawing) => sprite(52, 52, [circle(0, 0, 22, color, thin), circle(0, 0, 18, well), drawing]);
const seat = (edge) =>
  sprite(104, 104, [rect(0, 0, 94, 94, 18, edge, thin), rect(0, 0, 82, 82, 13, well), glow(0, 6, 40, edge, 0.4)]);
const bonusPlate = (color, edge) =>
  sprite(72, 92, [card(72, 92, color), line(form.rect(0, -2, 62, 78, 14), edge, 3)], { slice: 26 });

export default {
  ...each(CRAFTS, (craft, i) => ({
    [`expedition_craft_${i + 1}`]: sprite(204, 124, craft),
    [`ui_icon_expe_${i + 1}`]: badge([green, blue, red][i], turn(-20, place(0, 0, 0.25, craft))),
  })),
  icon_alien_inuse: badge(orange, place(0, 0, 0.58, icons.fist())),

  expedition_scenery_1: scenery(['#101a48', '#1f6a78'], steel, 1, [
    glow(204, -66, 60, blue, 0.5),
    circle(204, -66, 30, blue, thin),
    ellipse(196, -72, 13, 9, green[0]),
    ellipse(215, -54, 8, 6, green[0]),
  ]),
  expedition_scenery_2: scenery(
    ['#160f48', '#4a3ab8'],
    blue,
    2,
    move(
      200,
      -64,
      turn(-20, circle(0, 0, 26, pink, thin), line('M-25-7C-70 12 70 12 25-7', yellow[0], 5, { outline: 2 })),
    ),
  ),
  expedition_scenery_3: scenery(['#2a0c3c', '#a02f62'], orange, 3, [
    glow(204, -62, 90, purple, 0.8),
    circle(204, -62, 20, ink),
    line(form.circle(204, -62, 22), lighten(pink[0]), 3),
  ]),

  expedition_cargo: sprite(96, 84, [
    shadow(0, 32, 44, 8),
    crate(-20, 14, 36, brown),
    crate(20, 14, 36, purple),
    crate(-2, -20, 32, orange),
  ]),
  expedition_loot: sprite(200, 124, [
    shadow(0, 50, 90, 10),
    move(-22, -22, turn(-18, icons.miniCard(purple))),
    place(26, -24, 0.8, icons.gem()),
    times(5, (i) => place((i - 2) * 18, -6 - (i % 2) * 8, 0.5, icons.coin())),
    rect(0, 24, 104, 50, 8, teal),
    rect(0, 2, 114, 13, 5, steel, thin),
    place(0, 28, 0.55, icons.goldStar(yellow)),
    place(-72, 32, 0.65, icons.spark(red)),
    place(72, 34, 0.6, icons.coin()),
  ]),

  ui_plate_frm_19_a: seat(slate),
  ui_plate_frm_19_b: seat(yellow),
  expedition_vacant: sprite(64, 64, emblem('alien-stare', 0, 0, 52, alpha(rim, 0.45))),
  ui_plate_02b: bonusPlate(darken(indigo, 0.2), rim),
  ui_plate_02c: bonusPlate(darken(orange, 0.55), yellow[0]),
  expedition_bonus_off: sprite(52, 52, circle(0, 0, 18, darken(slate, 0.4), thin)),
  expedition_bonus_on: sprite(52, 52, [circle(0, 0, 18, yellow, thin), line('M-8 0L-2 7L9-7', ink, 5)]),
};
