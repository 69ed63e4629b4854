// The seven weekly chests, from lucky to diamond. Body and cap share one origin, the middle of the body's top edge.

import {
  blue,
  brown,
  circle,
  darken,
  each,
  ellipse,
  green,
  indigo,
  ink,
  inside,
  line,
  mirrored,
  ngon,
  orange,
  pad,
  path,
  pink,
  purple,
  rect,
  red,
  shadow,
  shine,
  slate,
  snow,
  sparkle,
  sprite,
  steel,
  teal,
  thin,
  yellow,
} from '../lib/index.mjs';

const CHESTS = [
  { shell: brown, trim: green, gem: yellow },
  { shell: ['#a86a44', '#5e3320'], trim: ['#f0b27a', '#b5622c'], gem: teal },
  { shell: slate, trim: steel, gem: blue },
  { shell: red, trim: orange, gem: green },
  { shell: teal, trim: snow, gem: pink, glitters: true },
  { shell: indigo, trim: purple, gem: orange, glitters: true },
  { shell: blue, trim: ['#ffffff', '#9fe6ff'], gem: purple, glitters: true },
];

const BODY = 'M-106 0H106L98 88Q97 98 87 98H-87Q-97 98-98 88Z';
const CAP = 'M-108 0V-28Q-108-76-56-76H56Q108-76 108-28V0Z';
const rivet = (x, y, trim) => circle(x, y, 3.5, darken(trim[1], 0.35));

const body = ({ shell, trim }) => [
  shadow(0, 102, 116, 14),
  ellipse(0, -2, 98, 13, yellow, thin),
  path(BODY, shell, { outline: 5 }),
  inside(
    BODY,
    [36, 66].map((y) => line(`M-110 ${y}H110`, ink, 3, { opacity: 0.3 })),
  ),
  mirrored(rect(-68, 49, 26, 98, 4, trim, thin), rivet(-68, 36, trim), rivet(-68, 72, trim)),
  rect(0, 8, 220, 18, 7, trim, thin),
  mirrored(rect(-84, 94, 44, 16, 6, trim, thin)),
];

const cap = ({ shell, trim, gem, glitters }) => [
  path(CAP, shell, { outline: 5 }),
  inside(CAP, line('M-110-42H110', ink, 3, { opacity: 0.3 }), mirrored(rect(-68, -40, 26, 90, 0, trim, thin))),
  mirrored(rivet(-68, -42, trim)),
  shine(-24, -60, 22, 5, 0),
  rect(0, -8, 224, 18, 7, trim, thin),
  path('M-26-26H26V10Q26 28 0 38Q-26 28-26 10Z', trim),
  ngon(0, 3, 15, 6, gem, thin),
  glitters && [sparkle(-98, -68, 15), sparkle(92, -74, 10), sparkle(8, -4, 7)],
];

export default each(CHESTS, (chest, i) => ({
  [`guild_chest_${pad(i + 1)}_a`]: sprite(250, 240, body(chest)),
  [`guild_chest_${pad(i + 1)}_b`]: sprite(250, 190, cap(chest)),
}));
