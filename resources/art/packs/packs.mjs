// The card packs: each is one picture, shown whole in the shop and cut into the halves of the plate's parts.
import {
  alpha,
  blue,
  blur,
  circle,
  darken,
  each,
  form,
  glow,
  gold,
  icons,
  ink,
  inside,
  lighten,
  line,
  mirrored,
  move,
  ngon,
  orange,
  path,
  place,
  poly,
  purple,
  rect,
  red,
  scale,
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

const PARTS = 4;
const [HALF, PART] = [190, 130];
const [WIDTH, HEIGHT] = [2 * HALF, PARTS * PART];
const GLEAM = [white, yellow[0]];

// The plate mirrors its left halves, so every crest is symmetric.
const PACKS = {
  a: { color: teal, trim: steel, crest: sparkle(0, 0, 66, [white, teal[0]]) },
  b: { color: blue, trim: steel, crest: star(0, 4, 68, [white, blue[0]]) },
  c: {
    color: purple,
    trim: gold,
    crest: [
      poly([-38, -46, 38, -46, 66, -12, 0, 64, -66, -12], [white, purple[0]]),
      line('M-66-12H66M-24-12L0 64L24-12L0-46Z', purple[1], 3),
    ],
  },
  d: {
    color: red,
    trim: gold,
    crest: [poly([-52, 42, -66, -34, -30, -4, 0, -58, 30, -4, 66, -34, 52, 42], gold), circle(0, 16, 12, red)],
  },
  legend: {
    color: gold,
    trim: GLEAM,
    crest: [star(0, 0, 76, gold, { points: 8, inner: 0.62 }), sparkle(0, 0, 46, GLEAM)],
  },
};

function casing(inset) {
  const [x, y, cut] = [HALF - inset, HEIGHT / 2 - inset, 56 - inset / 2];
  return [cut - x, -y, x - cut, -y, x, cut - y, x, y - cut, x - cut, y, cut - x, y, -x, y - cut, -x, cut - y];
}

function pack({ color, trim, crest }) {
  const deep = darken(color[1], 0.6);
  return [
    poly(casing(6), trim, { outline: 5 }),
    poly(casing(24), color),
    line(form.poly(casing(34)), alpha(white, 0.35), 3),
    [-1, 1].map((end) => [
      [0, 1].map((i) =>
        line(
          `M-70 ${end * (140 + i * 30)}L0 ${end * (172 + i * 30)}L70 ${end * (140 + i * 30)}`,
          i ? deep : lighten(color[0], 0.5),
          12,
        ),
      ),
      [-1, 1].map((side) => circle(side * 118, end * 192, 10, trim, { outline: 3 })),
    ]),
    rect(0, 0, WIDTH - 12, 56, 8, trim),
    ngon(0, 0, 124, 6, trim, { outline: 5 }),
    ngon(0, 0, 102, 6, [deep, darken(color[1], 0.3)]),
    crest,
  ];
}

/** The left half of a part, counted from the bottom. */
function half(look, part) {
  const cell = form.rect(0, 0, HALF, PART, 0);
  const seam = (y) => rect(0, y, HALF * 2, 5, 0, ink);
  return sprite(HALF, PART, [
    inside(cell, move(HALF / 2, -((PARTS - 1) / 2 - part) * PART, pack(look))),
    part > 0 && move(HALF / 2 + 2, 0, seam(PART / 2)),
    part < PARTS - 1 && move(HALF / 2 + 2, 0, seam(-PART / 2)),
  ]);
}

const shopIcon = (look, lit) =>
  sprite(200, 200, [lit && glow(0, 0, 100, look.color, 0.9), turn(lit ? -6 : 0, scale(lit ? 0.35 : 0.32, pack(look)))]);

const clamp = (trim, lamp) => [rect(0, 0, 46, 84, 12, trim), rect(0, 0, 16, 50, 8, lamp, { outline: 3 })];

const fittings = (prefix, trim, light) => ({
  [`${prefix}_backpart`]: sprite(84, 120, clamp(trim, darken(light[1], 0.5))),
  [`${prefix}_backpart_glow`]: sprite(84, 120, [
    blur(7, rect(0, 0, 44, 78, 14, light[0])),
    rect(0, 0, 16, 50, 8, white),
  ]),
  [`${prefix}_track_light`]: sprite(
    620,
    56,
    mirrored(glow(276, 0, 28, light), line('M256-10L276 10L296-10', lighten(light[0], 0.5), 8)),
    { res: 1.5 },
  ),
});

const cardShadow = (color) => sprite(120, 120, blur(7, rect(0, 0, 86, 86, 14, color)), { slice: 44, res: 1 });

export default {
  ...each(PACKS, (look, letter) =>
    each(
      times(PARTS, (part) => part),
      (part) => ({ [`cardpack_${letter}_0${part + 1}`]: half(look, part) }),
    ),
  ),
  ...each([PACKS.a, PACKS.b, PACKS.c, PACKS.d], (look, index) => ({
    [`icon_cardpack_${index + 1}`]: shopIcon(look, false),
    [`icon_cardpack_${index + 1}_on`]: shopIcon(look, true),
  })),
  ...fittings('cardpack', steel, blue),
  ...fittings('cardpack_legend', gold, orange),
  card_shadow: cardShadow(alpha(ink, 0.8)),
  card_legen_shadow: cardShadow(alpha(orange[1], 0.7)),
  card_shard: sprite(32, 32, path('M-12-9L13-13L2 14Z', white)),
  ui_card_fan: sprite(
    230,
    160,
    [red, blue, purple].map((color, i) =>
      move((i - 1) * 54, Math.abs(i - 1) * 8 - 4, turn((i - 1) * 16, place(0, 0, 2.3, icons.miniCard(color)))),
    ),
  ),
};
