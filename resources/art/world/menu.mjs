// The world map's buttons, and the pieces of its popups.
import {
  alpha,
  blue,
  blur,
  brown,
  circle,
  colors,
  darken,
  each,
  ellipse,
  emblem,
  form,
  glow,
  green,
  grey,
  icons,
  indigo,
  ink,
  line,
  linear,
  mirrored,
  move,
  orange,
  path,
  pink,
  place,
  plate,
  poly,
  purple,
  radial,
  rect,
  red,
  rim,
  shadow,
  card,
  scale,
  slate,
  snow,
  sparkle,
  sprite,
  star,
  steel,
  teal,
  text,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { drawRobot } from '../robots/anatomy.mjs';
import { ROBOTS } from '../robots/roster.mjs';
import { drawAlien } from '../units/anatomy.mjs';
import { ALIENS } from '../units/roster.mjs';

const edge = { outline: 3 };
const alien = (index, x, y, size) => place(x, y, size, drawAlien(ALIENS[index], { mood: 'happy' }));
const playingCard = (color, degrees, x) =>
  move(
    x,
    0,
    turn(degrees, rect(0, 0, 34, 48, 6, color, edge), rect(0, 0, 24, 38, 3, ink, { opacity: 0.55 }), sparkle(0, 0, 13)),
  );
const book = (color, cover) => [
  rect(2, 3, 48, 56, 5, snow, edge),
  rect(0, -2, 48, 54, 5, color, edge),
  line('M-16-27V23', ink, 2.5, { opacity: 0.5 }),
  move(4, -2, cover),
];
// The finger points up and to the left, so that its tip lies near the sprite's top-left corner.
const hand = (x, y, size) => move(x, y, turn(80, scale([-1, 1], emblem('pointing', 0, 0, size, snow, { outline: 3 }))));
const cog = [path(form.star(0, 0, 31, 9, 0.76), steel, edge), circle(0, 0, 10, ink)];

// Each fills about 72 units.
const ICONS = {
  alien: alien(0, 0, 2, 0.86),
  aliens: [alien(3, 14, -2, 0.6), alien(1, -12, 8, 0.62)],
  cards: [playingCard(red, -18, -15), playingCard(orange, 18, 15), playingCard(blue, 0, 0)],
  sparks: [
    place(-16, 14, 0.62, icons.spark(blue)),
    place(20, 16, 0.5, icons.spark(red)),
    place(2, -8, 0.95, icons.spark(orange)),
  ],
  expedition: turn(40, [
    poly([-7, 18, 0, 38, 7, 18], orange, edge),
    mirrored(poly([10, 2, 23, 22, 8, 18], red, edge)),
    path('M0-36Q22-12 11 20H-11Q-22-12 0-36Z', snow, edge),
    circle(0, -8, 7, blue, { outline: 2.5 }),
  ]),
  gallery: book(purple, sparkle(0, 0, 16, yellow, { outline: 2 })),
  shop: [
    rect(0, 14, 54, 36, 4, snow, edge),
    rect(-12, 19, 15, 26, 2, brown, { outline: 2 }),
    place(13, 15, 0.36, icons.gem()),
    path(
      'M-26-30H26L35-8Q35 2 26 2Q18 2 17.5-6Q16 2 9 2Q1 2 0-6Q-1 2-9 2Q-16 2-17.5-6Q-18 2-26 2Q-35 2-35-8Z',
      red,
      edge,
    ),
    path('M-13-30H0V-6Q-1 2-9 2Q-16 2-17.5-6ZM13-30H26L35-8Q35 2 26 2Q18 2 17.5-6Z', white),
  ],
  packs: turn(
    -8,
    rect(0, 0, 44, 60, 4, purple, edge),
    line('M-21-22H21M-21 22H21', yellow[1], 4),
    star(0, 0, 15, yellow, { outline: 2 }),
  ),
  gems: [place(-14, 10, 0.7, icons.coin()), place(11, -5, 0.9, icons.gem())],
  missions: [
    rect(0, 2, 52, 62, 6, brown, edge),
    rect(0, 4, 40, 48, 3, white),
    rect(0, -28, 24, 11, 4, steel, edge),
    [-8, 5, 18].map((y) => [line(`M-15 ${y}l4 4l6-8`, green[1], 3.5), line(`M1 ${y}H14`, slate[0], 3.5)]),
  ],
  social: [alien(3, -17, 0, 0.58), alien(7, 18, 2, 0.56), place(0, 22, 0.46, icons.heart())],
  friends: [alien(6, -15, 0, 0.58), alien(9, 15, 6, 0.58)],
  mail: [rect(0, 0, 60, 42, 6, snow, edge), line('M-27-17L0 5L27-17', ink, 3), circle(0, 5, 7, red, { outline: 2 })],
  guild: [
    path('M0-32Q14-24 28-26V2Q26 24 0 34Q-26 24-28 2V-26Q-14-24 0-32Z', red, edge),
    star(0, 0, 18, yellow, { outline: 2.5 }),
  ],
  extra: [
    [-15, -15, yellow],
    [15, -15, teal],
    [-15, 15, pink],
    [15, 15, snow],
  ].map(([x, y, color]) => rect(x, y, 22, 22, 6, color, edge)),
  settings: cog,
  help: text('?', 0, 0, 68, yellow, { outline: 4 }),
  story: book(red, alien(0, 0, 0, 0.36)),
  googpleplay: emblem('trophy-cup', 0, 0, 60, yellow, edge),
  follow: place(0, 0, 1.05, icons.heart()),
  games: [
    path('M-20-16H20Q34-14 35 14Q33 28 20 16L14 10H-14L-20 16Q-33 28-35 14Q-34-14-20-16Z', snow, edge),
    line('M-24-2H-10M-17-9V5', ink, 4),
    circle(14, 1, 4, red[1]),
    circle(22, -6, 4, green[1]),
  ],
};

const levelButton = (color) =>
  sprite(100, 100, [
    ellipse(0, 22, 47, 25, ink, { opacity: 0.3 }),
    path(form.ellipse(0, 6, 40, 34) + form.ellipse(0, -5, 40, 34), darken(color, 0.38)),
    ellipse(0, -5, 39, 33, color, { outline: 0 }),
    ellipse(0, -22, 25, 11, white, { opacity: 0.35 }),
  ]);

const boxBase = (color) =>
  sprite(150, 112, [
    rect(0, 0, 132, 100, 8, color),
    rect(0, -38, 132, 24, 0, ink, { opacity: 0.25 }),
    rect(0, 0, 28, 100, 0, snow, { outline: 2 }),
  ]);
const boxCap = (color) =>
  sprite(170, 100, [
    mirrored(path('M0 4Q14-46 44-34Q62-12 0 4Z', snow), path('M8-2Q22-28 36-24Q40-14 8-2Z', ink, { opacity: 0.3 })),
    rect(0, 22, 152, 36, 8, color),
    rect(0, 22, 32, 36, 0, snow, { outline: 2 }),
    circle(0, -2, 11, snow, edge),
  ]);

const calendar = (color, mark) =>
  sprite(60, 60, [
    rect(0, 2, 46, 46, 7, snow, edge),
    rect(0, -14, 46, 14, 5, color, { outline: 1.5 }),
    mirrored(line('M11-26V-17', ink, 5)),
    move(0, 9, mark),
  ]);

const EVENT_ROWS = { 13: red, 14: orange, 15: blue, 16: purple, 18: green };

export default {
  ...each(ICONS, (drawing, name) => ({ [`menu_btn_${name}`]: sprite(80, 80, drawing, { res: 2.4 }) })),
  ...each(colors, (color, name) => ({
    [`menu_plate_${name}`]: sprite(108, 104, plate(108, 104, color, { radius: 26 })),
    [`ui_toolbar_flt_${name}`]: sprite(
      540,
      220,
      ellipse(0, 0, 270, 110, radial([alpha(color[0], 0.9), [0.6, alpha(color[1], 0.6)], alpha(color[1], 0)])),
      { res: 0.4 },
    ),
  })),
  menu_shade: sprite(8, 64, rect(0, 0, 8, 64, 0, linear([alpha(ink, 0.95), [0.6, alpha(ink, 0.8)], alpha(ink, 0)]))),
  menu_dock: sprite(660, 96, [rect(0, 20, 680, 120, 0, indigo), rect(0, -35, 680, 3, 0, linear([rim, rim]))], {
    res: 1,
  }),

  // The tutorial's hand, raised and pressing, and the arrow that points at what a step is about.
  ttr_hand_up: sprite(104, 104, [shadow(8, 44, 26), hand(0, 0, 88)]),
  ttr_hand_down: sprite(104, 104, hand(-3, -3, 80)),
  ttr_indicator: sprite(64, 76, [
    glow(0, 0, 34, yellow, 0.4),
    poly([-16, -34, 16, -34, 16, 2, 30, 2, 0, 34, -30, 2, -16, 2], yellow),
  ]),

  // The glowing frame that a step puts around the bar it speaks about; it stretches to the bar.
  ttr_highlight: sprite(
    96,
    72,
    [blur(5, line(form.rect(0, 0, 76, 52, 18), yellow[1], 8)), line(form.rect(0, 0, 76, 52, 18), yellow[0], 4)],
    { slice: 34, res: 1 },
  ),

  map_btn_lock: levelButton(grey),
  map_btn_unfinish: levelButton(orange),
  map_btn_finish: levelButton(blue),
  map_btn_boss: sprite(76, 76, scale(0.78, drawRobot(ROBOTS[9]))),
  map_btn_star_on: sprite(40, 40, scale(0.62, icons.goldStar())),
  map_btn_star_off: sprite(40, 40, scale(0.5, icons.goldStar(slate)[0])),
  map_road_dot: sprite(16, 16, circle(0, 0, 4.5, ink, { opacity: 0.35 })),
  map_road_dot_on: sprite(16, 16, circle(0, 0, 4.5, yellow, { outline: 2 })),

  ui_mission_daily: calendar(blue, circle(0, 0, 9, orange, { outline: 2 })),
  ui_mission_daily_complete: calendar(red, line('M-10 0L-3 7L11-8', green[1], 6)),
  ui_mission_quest: sprite(60, 60, [
    glow(0, 0, 30, orange, 0.5),
    emblem('trophy-cup', 0, 0, 48, orange, { outline: 2.5 }),
  ]),
  ui_mission_star_on: sprite(22, 22, star(0, 0, 8.5, yellow, { outline: 2 })),
  ui_mission_star_off: sprite(22, 22, star(0, 0, 8.5, darken(slate, 0.3), { outline: 2 })),

  ...each(EVENT_ROWS, (color, number) => ({
    [`ui_plate_frm_${number}`]: sprite(72, 92, card(72, 92, darken(color, 0.22)), { slice: 26 }),
  })),
  ...each({ red, blue, green, purple, yellow: orange }, (color, name) => ({
    [`xmasbox_${name}_a`]: boxBase(color),
    [`xmasbox_${name}_b`]: boxCap(color),
  })),
};
