// Drawings of the things a player collects, each about 56 units across, for sprites of any area to build on.
import { circle, emblem, glow, inside, line, path, place, poly, rect, shine, sparkle, thin, turn } from './draw.mjs';
import { form } from './form.mjs';
import {
  blue,
  brown,
  darken,
  green,
  ink,
  lighten,
  orange,
  pink,
  purple,
  red,
  snow,
  steel,
  teal,
  white,
  yellow,
} from './palette.mjs';
import { times } from './sprite.mjs';

export const coin = (color = orange) => [
  circle(0, 0, 25, color, thin),
  circle(0, 0, 16.5, [color[1], color[0]], { outline: 2.5, stroke: darken(color[1], 0.2) }),
  sparkle(0, 0, 12, lighten(color[0], 0.7)),
  line(form.arc(0, 0, 22, -70, -25), white, 2.2, { opacity: 0.8 }),
];

export const gem = (color = purple) => [
  poly([-15, -21, 15, -21, 27, -6, 0, 25, -27, -6], color, thin),
  poly([-15, -21, -9, -6, -27, -6], white, { opacity: 0.4 }),
  poly([0, -21, 9, -6, -9, -6], white, { opacity: 0.55 }),
  poly([15, -21, 27, -6, 9, -6], white, { opacity: 0.18 }),
  poly([-9, -6, 9, -6, 0, 25], white, { opacity: 0.22 }),
  poly([9, -6, 27, -6, 0, 25], ink, { opacity: 0.2 }),
  sparkle(-13, -13, 6),
];

export const crystal = (color = blue) => [
  poly([0, -28, 17, -12, 11, 27, -11, 27, -17, -12], color, thin),
  poly([0, -28, 6, -10, 0, 27, -6, -10], white, { opacity: 0.5 }),
  poly([0, -28, 17, -12, 11, 27, 0, 27, 6, -10], ink, { opacity: 0.13 }),
];

export const potion = (color = red) => [
  path(form.circle(0, 9, 19) + form.rect(0, -12, 13, 18), color, thin),
  rect(0, -14, 13, 8, 0, white, { opacity: 0.45 }),
  rect(0, -23, 19, 8, 3, lighten(brown, 0.35), thin),
  shine(-8, 3, 6.5, 3.5, -50),
  circle(7, 16, 2.6, white, { opacity: 0.4 }),
];

export const heart = (color = red) => [
  path('M0 25C-34 3-30-23-13-23Q-4-23 0-14Q4-23 13-23C30-23 34 3 0 25Z', color, thin),
  shine(-14, -12, 6.5, 3.8),
];

export const bolt = (color = green) => [
  poly([-4, -27, 15, -27, 6, -7, 20, -7, -10, 28, -3, 5, -18, 5], color, thin),
  poly([-2, -24, 5, -24, -7, 2, -13, 2], white, { opacity: 0.45 }),
];

export const fist = (color = orange) => [
  rect(0, 20, 28, 13, 4, red, thin),
  path(
    form.rect(0, -1, 44, 34, 13) + times(4, (i) => form.rect(-16.5 + 11 * i, -12, 11, 24, 5.5)).join(''),
    color,
    thin,
  ),
  line('M-11-21V-7M0-21V-5M11-21V-5', ink, 2.4),
  rect(-9, 2, 28, 11, 5.5, color, { outline: 2.4 }),
];

export const blaster = (color = purple) =>
  turn(-12, [
    poly([-19, 0, -5, 0, -10, 23, -23, 21], darken(color, 0.2), thin),
    poly([-23, -22, -6, -14, -18, -8], orange, thin),
    rect(13, -5, 22, 8, 2, steel, thin),
    rect(-8, -5, 34, 22, 11, color, thin),
    rect(13, -5, 4, 20, 2, orange, { outline: 2.4 }),
    circle(23, -5, 4.6, teal, { outline: 2.6 }),
    shine(-11, -10, 8, 2.4, 0),
  ]);

export const arrow = (color = teal) =>
  turn(45, [
    poly([0, -29, 20, -4, 8, -4, 8, 24, 0, 18, -8, 24, -8, -4, -20, -4], color, thin),
    poly([0, -24, 0, 14, -5, 18, -5, -7, -14, -7], white, { opacity: 0.4 }),
  ]);

export const spark = (color = orange) => [
  glow(0, 0, 32, color, 0.6),
  path(form.sparkle(0, 0, 26, 0.24), color, thin),
  sparkle(0, 0, 11, white, { opacity: 0.9 }),
];

export const bigSpark = (color = orange) => [
  glow(0, 0, 32, color, 0.9),
  turn(45, path(form.sparkle(0, 0, 25, 0.3), darken(color, 0.1), thin)),
  path(form.sparkle(0, 0, 29, 0.3), color, thin),
  circle(0, 0, 10, white, { opacity: 0.35 }),
  sparkle(0, 0, 15),
];

/** A crowned medallion around a drawing. */
export const supremeSpark = (color, content) => [
  path(form.star(0, 0, 29, 8, 0.76), yellow, { outline: 2.5 }),
  circle(0, 0, 18.5, darken([color[1], color[0]], 0.55), { outline: 2 }),
  place(0, 0, 0.54, content),
];

export const spirit = (color = teal) => [
  path('M3-28C4-16 21-11 21 6A21 21 0 0 1-21 6C-21-3-17-9-13-13Q-12-6-8-5C-10-15-5-23 3-28Z', color, thin),
  path('M1-6C4 0 12 4 12 11A12 12 0 0 1-12 11C-12 4-3 1 1-6Z', white, { opacity: 0.75 }),
  [-5, 5].map((x) => rect(x, 11, 3.6, 6.5, 2, ink)),
];

export function helix(front = teal, back = pink) {
  const strand = (side) =>
    `M${12 * side}-25C${12 * side}-13 ${-13 * side}-13 ${-13 * side} 0S${12 * side} 13 ${12 * side} 25`;
  return turn(35, [
    line('M-10-22H10M-11-3.5H11M-11 3.5H11M-10 22H10', white, 2.6, { outline: 1.8 }),
    line(strand(-1), back[1], 5.5, { outline: 2.6 }),
    line(strand(1), front[0], 5.5, { outline: 2.6 }),
  ]);
}

/** A power card seen from a distance. */
export const miniCard = (color = blue, content = sparkle(0, 0, 12)) => [
  rect(0, 0, 38, 50, 6, color, thin),
  rect(0, 0, 29, 41, 3, darken(color[1], 0.65)),
  glow(0, 0, 15, color),
  content,
];

export const guildCoin = () => [
  path(form.ngon(0, 0, 28, 6), steel, thin),
  path(form.ngon(0, 0, 21, 6), [blue[1], blue[0]], { outline: 1.5 }),
  path('M0-13L11-9V1Q11 9 0 14Q-11 9-11 1V-9Z', yellow, { outline: 2 }),
  path(form.star(0, 0, 6.5), orange[1]),
];

export const ticket = (color = pink) =>
  turn(-18, [
    path('M-25-15H25V-5A5 5 0 0 0 25 5V15H-25V5A5 5 0 0 0-25-5Z', color, thin),
    line('M12-12V12', ink, 2, { dash: '2 5', opacity: 0.6 }),
    path(form.star(-5, 0.5, 10), yellow, { outline: 1.8 }),
  ]);

export const padlock = (color = orange) => [
  line('M-11-2V-12A11 11 0 0 1 11-12V-2', steel[0], 6, thin),
  rect(0, 10, 42, 32, 8, color, thin),
  path(form.circle(0, 7, 5) + form.rect(0, 13, 4.5, 12, 2), ink),
  rect(0, -1.5, 32, 3.5, 2, white, { opacity: 0.5 }),
];

export function goldStar(color = orange) {
  const outline = form.star(0, 2, 27, 5, 0.55);
  return [
    path(outline, color, thin),
    inside(outline, poly([0, 2, -30, 12, -30, -30, 0, -30], white, { opacity: 0.28 })),
    shine(-4, -6, 4.5, 2.2, -60),
  ];
}

/** A white, outlined emblem for the face of a button. */
export const glyph = (name, size = 44) => emblem(name, 0, 0, size, snow, thin);
