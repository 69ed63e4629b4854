// The pictures of the shop's offers, their ribbons, and the promotion buttons.
import {
  blue,
  brown,
  circle,
  darken,
  each,
  ellipse,
  glow,
  green,
  icons,
  ink,
  line,
  move,
  orange,
  path,
  pink,
  place,
  poly,
  purple,
  rect,
  red,
  shadow,
  shine,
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

const offer = (color, ...drawing) => sprite(116, 104, [glow(0, 0, 52, color, 0.55), drawing]);
const coin = (x, y, size = 0.55) => place(x, y, size, icons.coin());

const stack = (x, y, count) =>
  times(count, (i) => [
    rect(x, y - 8 * i + 3, 34, 14, 7, orange[1], { outline: 2.5 }),
    ellipse(x, y - 8 * i, 16, 6, yellow, { outline: 0 }),
  ]);

const heap = (y, rows) =>
  times(rows, (row) => times(row + 2, (i) => coin((i - (row + 1) / 2) * 17, y + row * 10, 0.42)));

const sack = (color, mark) => [
  path('M-12-18L-21-36Q-10-30 0-37Q10-30 21-36L12-18Z', color, thin),
  path('M-11-20Q-38 0-35 22Q-33 38 0 38Q33 38 35 22Q38 0 11-20Z', color, thin),
  rect(0, -19, 30, 8, 4, yellow, { outline: 2.5 }),
  shine(-20, 6, 8, 3.5, -60),
  mark,
];

const chest = (wood, band, rows) => [
  path('M-38 6L-33-30Q0-42 33-30L38 6Z', darken(wood, 0.35), thin),
  heap(14 - rows * 10, rows),
  rect(0, 24, 80, 34, 6, wood, thin),
  [-27, 27].map((x) => rect(x, 24, 9, 34, 2, band, { outline: 2 })),
  rect(0, 9, 84, 9, 4, band, { outline: 2.5 }),
  rect(0, 19, 15, 18, 4, band, { outline: 2.5 }),
  circle(0, 19, 3, ink),
];

const giftBox = (paper, bow) => [
  rect(0, 16, 58, 46, 6, paper, thin),
  rect(0, 16, 13, 46, 0, bow[1]),
  path('M0-18Q-30-46-26-24Q-22-16 0-18Q30-46 26-24Q22-16 0-18Z', bow, thin),
  rect(0, -9, 68, 18, 5, paper, thin),
  rect(0, -9, 13, 18, 0, bow[0]),
];

const ribbon = (color) =>
  sprite(196, 38, [
    poly([-94, -15, 94, -15, 84, 0, 94, 15, -94, 15, -84, 0], color, thin),
    line('M-84-10H84', white, 2, { opacity: 0.4 }),
  ]);

export default {
  shop_gold_1: offer(orange, shadow(0, 34, 32), stack(-12, 24, 3), coin(16, 12, 0.75)),
  shop_gold_2: offer(
    orange,
    shadow(0, 36, 46),
    stack(0, 14, 6),
    stack(-27, 26, 4),
    stack(27, 26, 3),
    coin(2, 22, 0.66),
  ),
  shop_gold_3: offer(orange, shadow(0, 40, 44), sack(brown, coin(0, 12, 0.62)), stack(-36, 34, 2), coin(36, 30, 0.5)),
  shop_gold_4: offer(orange, shadow(0, 43, 48), chest(brown, steel, 3), sparkle(-38, -30, 9)),
  shop_gold_5: offer(
    yellow,
    shadow(0, 43, 52),
    chest(purple, yellow, 4),
    coin(-43, 34, 0.46),
    coin(43, 34, 0.46),
    sparkle(-42, -26, 11),
    sparkle(42, -34, 8),
  ),

  shop_pouch: offer(purple, shadow(0, 40, 38), sack(purple, text('?', 0, 11, 38, yellow)), sparkle(40, -22, 9)),
  shop_event_box: offer(red, shadow(0, 41, 40), giftBox(red, yellow), sparkle(-42, -22, 9)),
  shop_spirit: offer(
    teal,
    place(-28, 14, 0.8, icons.spirit()),
    place(28, 14, 0.8, icons.spirit()),
    place(0, 2, 1.35, icons.spirit()),
  ),
  shop_dna: offer(teal, place(-22, 0, 1.2, icons.helix()), place(22, 4, 1.2, icons.helix(yellow, purple))),
  shop_supreme: offer(
    yellow,
    place(-20, -8, 1.05, icons.supremeSpark(red, icons.heart())),
    place(19, 10, 1.15, icons.supremeSpark(blue, icons.crystal())),
  ),
  shop_epic_card: offer(
    purple,
    move(-16, 2, turn(-14, place(0, 0, 1.4, icons.miniCard(blue)))),
    move(10, 0, turn(9, place(0, 0, 1.6, icons.miniCard(purple)))),
  ),

  ...each([red, blue, green], (color, i) => ({ [`iap_tag_0${i + 1}`]: ribbon(color) })),

  promo_free_gems: sprite(96, 96, [place(0, 6, 0.95, giftBox(pink, yellow)), place(0, 14, 0.72, icons.gem())]),
};
