// The pieces of a guild's emblem, and the badges of tiers and roles.

import {
  around,
  blue,
  brown,
  circle,
  each,
  emblem,
  glow,
  green,
  grey,
  icons,
  indigo,
  inside,
  mirrored,
  ngon,
  orange,
  pad,
  path,
  pink,
  place,
  poly,
  purple,
  radial,
  rect,
  red,
  slate,
  snow,
  sparkle,
  sprite,
  star,
  steel,
  teal,
  text,
  thin,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

const bronze = ['#f0b27a', '#a8582a'];

// Three for each tier, from the first.
const TOTEMS = [
  'rocket',
  'ringed-planet',
  'alien-stare',
  'wolf-head',
  'owl',
  'ufo',
  'crossed-swords',
  'octopus',
  'lightning-trio',
  'scorpion',
  'eagle-emblem',
  'crystal-cluster',
  'lion',
  'dragon-head',
  'crown',
];

// Every frame leaves the same round window open. It runs against the outer circles, which makes it a hole in them.
const WINDOW = 'M-40 0a40 40 0 1 0 80 0a40 40 0 1 0-80 0Z';
const SQUARE = 'M-62-62H62V62H-62Z';
const RIM = 'M-48 0a48 48 0 1 1 96 0a48 48 0 1 1-96 0Z';
const ring = (color) => path(RIM + WINDOW, color, { outline: 3.5 });
const studs = (count, color, radius = 3) => around(count, circle(0, -44, radius, color, { outline: 2 }));
const jewel = (y, color) => ngon(0, y, 8, 4, color, thin);
const WING = 'M-36 30Q-60 20-57-26Q-50-14-44-12Q-50-26-45-42Q-38-30-30-28Z';

// Two for each tier: what lies behind the ring, its metal, and what lies on it.
const FRAMES = [
  [null, brown, studs(4, orange)],
  [rect(0, 0, 100, 100, 24, slate, thin), steel, turn(45, studs(4, snow))],
  [ngon(0, 0, 56, 6, bronze, thin), bronze, studs(6, yellow)],
  [around(10, rect(0, -49, 15, 14, 3, grey, thin)), steel, studs(5, blue)],
  [path('M0-56L50-46V10Q50 44 0 57Q-50 44-50 10V-46Z', blue, thin), snow, jewel(-46, red)],
  [around(12, path('M0-57Q11-48 0-38Q-11-48 0-57Z', green, thin)), teal, jewel(45, pink)],
  [star(0, 0, 57, orange, { points: 12, inner: 0.8, ...thin }), yellow, studs(4, red, 4)],
  [mirrored(path(WING, snow, thin)), orange, jewel(45, blue)],
  [star(0, 0, 58, purple, { points: 8, inner: 0.76, ...thin }), teal, studs(8, snow, 3.5)],
  [
    mirrored(path(WING, red, thin)),
    yellow,
    [poly([-18, -38, -22, -55, -10, -48, 0, -57, 10, -48, 22, -55, 18, -38], orange, thin), jewel(45, purple)],
  ],
];

// From tier 1, the top.
const TIER_COLORS = [purple, orange, blue, green, bronze];
const SHIELD = 'M0-50L42-37V4Q42 36 0 52Q-42 36-42 4V-37Z';

const ROLES = {
  squire: [grey, 'alien-stare'],
  warrior: [blue, 'broadsword'],
  sublead: [orange, 'crossed-swords'],
  leader: [pink, 'crown'],
};

const lamp = (color) => sprite(26, 26, [circle(0, 0, 9, color, thin), circle(-3, -3, 2.5, white, { opacity: 0.7 })]);

export default {
  guild_avatar_bg: sprite(
    90,
    90,
    circle(0, 0, 44, radial([white, [0.6, '#e4e4e4'], '#8f8f8f'], 0.5, 0.4, 0.6), { outline: 0 }),
  ),
  ...each(TOTEMS, (name, i) => ({
    [`totem_${pad(i + 1)}`]: sprite(68, 68, emblem(name, 0, 0, 56, snow, thin), { res: 3 }),
  })),
  ...each(FRAMES, ([behind, metal, ornament], i) => ({
    [`frame_${pad(i + 1)}`]: sprite(124, 124, [behind && inside(SQUARE + WINDOW, behind), ring(metal), ornament], {
      res: 3,
    }),
  })),
  ...each(TIER_COLORS, (color, i) => ({
    [`ui_guild_tier_${i + 1}`]: sprite(112, 116, [
      path(SHIELD, color, { outline: 5 }),
      place(0, 0, 0.76, path(SHIELD, indigo, { outline: 0 })),
      text(String(i + 1), 0, -2, 58),
      i < 2 && sparkle(36, -38, 13),
    ]),
  })),
  ...each(ROLES, ([color, name], role) => ({
    [`icon_guild_rank_${role}`]: sprite(112, 112, [
      ngon(0, 0, 50, 6, color, { outline: 5 }),
      emblem(name, 0, 0, 60, snow, thin),
    ]),
  })),
  ui_guild_icon_active: lamp(green),
  ui_guild_icon_inactive: lamp(slate),
  ui_guild_reward_gem: sprite(64, 64, [glow(0, 0, 32, purple), icons.gem()]),
  ui_guild_reward_coin: sprite(64, 64, [glow(0, 0, 32, orange), icons.coin()]),
  guild_trophy: sprite(200, 200, [emblem('laurels', 0, 4, 184, green, thin), emblem('trophy-cup', 0, -4, 104, orange)]),
};
