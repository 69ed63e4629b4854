// The sixteen aliens, in the order of the alien table.
import {
  blue,
  brown,
  circle,
  darken,
  ellipse,
  form,
  green,
  icons,
  ink,
  lighten,
  line,
  mirrored,
  move,
  orange,
  path,
  pink,
  place,
  poly,
  purple,
  rect,
  red,
  slate,
  snow,
  star,
  steel,
  teal,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { DOME, edge, eyePair, fangs, feelers, feet, fine } from './anatomy.mjs';

const belly = (y = 30, rx = 17) => ellipse(0, y, rx, 11, white, { opacity: 0.35 });
const stripe = (y, color, width) => line(`M-40 ${y}Q0 ${y + 9} 40 ${y}`, color, width);
const sky = ['#f2fdff', '#8fcff5'];
const lime = ['#e9ff8a', '#7cc424'];
const olive = ['#b9c96a', '#5f7a2e'];
const violet = ['#a9a0ff', '#5546d6'];
const coral = ['#ffb08a', '#f0562e'];
const mint = ['#b8ffd9', '#35c48b'];

const strike = { color: green, body: DOME, back: feelers(orange) };

const sting = {
  color: orange,
  body: form.ellipse(0, 5, 27, 27),
  back: [
    mirrored(
      move(30, -15, turn(42, ellipse(0, 0, 9, 16, sky, fine))),
      move(34, 4, turn(95, ellipse(0, 0, 6, 10, sky, fine))),
    ),
    poly([-6, -20, 0, -43, 6, -20], steel, edge),
    feet(brown, 11),
  ],
  marks: [stripe(23, '#5a3220', 5.5), stripe(-23, '#5a3220', 8)],
  eyes: eyePair(11, 0, 9),
};

const robin = {
  color: mint,
  body: 'M0-24C16-24 19-8 25 6C32 24 20 32 0 32S-32 24-25 6C-19-8-16-24 0-24Z',
  back: [mirrored(poly([18, -6, 40, -12, 23, 10], mint, edge)), feet(brown)],
  marks: belly(33),
  eyes: eyePair(10, 3, 8.5),
  mouth: 18,
  front: [
    path('M8-22Q10-42 31-43Q28-26 8-22Z', red, fine),
    path('M-21-14Q-14-36 2-38Q14-30 21-14Z', darken(green, 0.2), edge),
    path('M-29-10Q-4-24 24-21L23-11Q0-14-29-10Z', green, fine),
  ],
};

const rabbit = {
  color: pink,
  body: 'M0-15C20-15 29 2 29 15C29 28 16 32 0 32S-29 28-29 15C-29 2-20-15 0-15Z',
  back: [
    move(-13, -25, turn(-10, ellipse(0, 0, 8, 18, pink, edge), ellipse(0, 0, 3.5, 12, snow[0], { opacity: 0.75 }))),
    move(16, -23, turn(24, ellipse(0, 0, 8, 18, pink, edge), ellipse(0, 0, 3.5, 12, snow[0], { opacity: 0.75 }))),
    feet(snow, 17),
  ],
  marks: belly(24, 15),
  eyes: eyePair(12, 5, 8.5),
  mouth: 19,
  teeth: rect(0, 2.4, 7, 5.5, 1.4, white, { outline: 1 }),
};

const jet = {
  color: blue,
  body: 'M0-42C16-30 24-12 24 6Q24 20 18 28H-18Q-24 20-24 6C-24-12-16-30 0-42Z',
  back: [
    mirrored(path('M20 0Q39 10 38 33Q30 23 16 25Z', red, edge)),
    path('M-10 28Q-8 38 0 42Q8 38 10 28Z', yellow, fine),
  ],
  marks: [ellipse(0, -38, 26, 17, red[1]), stripe(-25, white, 3)],
  mask: [rect(0, -1, 70, 9, 0, ink), mirrored(circle(10.5, -1, 12.5, orange[0], { outline: 1.8 }))],
  eyes: eyePair(10.5, -1, 8),
  mouth: 17,
};

const leech = {
  color: red,
  body: 'M-21-35Q-10-29-7-21Q0-23 7-21Q10-29 21-35Q27-22 23-8Q28 4 24 16Q19 32 0 32T-24 16Q-28 4-23-8Q-27-22-21-35Z',
  back: mirrored(path('M20 4Q28-14 42-12Q46 2 42 17Q37 9 33 18Q28 11 22 20Z', darken(purple, 0.2), edge)),
  marks: [mirrored(poly([19, -28, 12, -20, 20, -15], darken(red[1], 0.35))), belly(34)],
  eyes: eyePair(10.5, 1, 8.5),
  mouth: 17,
  teeth: fangs,
};

const jolt = {
  color: yellow,
  body: 'M0-26L7-18L18-21L19-11L31-7L26 3L34 13L24 17Q21 31 0 31T-24 17L-34 13L-26 3L-31-7L-19-11L-18-21L-7-18Z',
  back: [mirrored(poly([8, -18, 16, -30, 11, -32, 29, -44, 23, -33, 29, -31, 14, -16], blue, fine)), feet(orange, 11)],
  eyes: [
    [-10.5, 1, 10],
    [11.5, 2, 8],
  ],
  mouth: 17,
};

const wind = {
  color: sky,
  body: [
    [0, 6, 24],
    [-24, 10, 14],
    [24, 10, 14],
    [-13, -9, 15],
    [12, -8, 16],
    [-11, 20, 12],
    [11, 20, 12],
  ]
    .map((puff) => form.circle(...puff))
    .join(''),
  back: line('M-2-20C-8-36 4-43 13-39C20-35 16-28 10-30', sky[0], 5, { outline: 3 }),
  eyes: eyePair(11.5, 3, 8),
  mouth: 17,
};

const almighty = {
  color: purple,
  body: 'M0-24C19-24 25-8 25 6C25 24 16 32 0 32S-25 24-25 6C-25-8-19-24 0-24Z',
  back: path('M-30-8L-20 4H20L30-8Q32 4 28 10Q36 20 39 33H-39Q-36 20-28 10Q-32 4-30-8Z', red, edge),
  eyes: [...eyePair(12, 5, 7.5), [0, -7, 6.5]],
  mouth: 19,
  front: [
    poly([-15, -21, -20, -39, -9, -31, 0, -43, 9, -31, 20, -39, 15, -21], yellow, edge),
    circle(0, -28, 3, red[1], { outline: 1.2 }),
  ],
};

const force = {
  color: coral,
  body: 'M0-25C22-25 29-17 28-3C27 14 19 32 0 32S-27 14-28-3C-29-17-22-25 0-25Z',
  back: [
    path('M22-19Q32-34 42-29Q36-22 26-17Q38-19 42-11Q32-9 22-14Z', snow, fine),
    path('M-8-24Q-8-36-2-39Q-1-33 2-31Q5-36 10-35Q8-30 8-24Z', red, fine),
    feet(coral, 11),
  ],
  marks: [rect(0, -15, 70, 8, 0, white, { outline: 1.8 }), circle(0, -15, 3, red[1])],
  eyes: eyePair(11, 1, 8),
  front: mirrored(
    circle(31, 18, 11.5, blue, edge),
    line('M22 15Q27 14 28 20', ink, 2),
    ellipse(32, 12, 4, 2, white, { opacity: 0.6 }),
  ),
};

const brave = {
  color: teal,
  body: form.rect(0, 5, 52, 53, 22),
  back: [mirrored(path('M19-12Q41-14 36-41Q31-28 16-26Z', ['#fffbe8', '#e8c890'], edge)), feet(brown)],
  eyes: eyePair(11, 3, 8),
  mouth: 18,
  front: [
    path('M-26-11Q-24-31 0-31T26-11Z', steel, edge),
    rect(0, -21, 7, 20, 2, orange, { outline: 1.6 }),
    rect(0, -11, 56, 6, 3, orange, fine),
    circle(-29, 21, 12, brown, edge),
    circle(-29, 21, 4.5, steel, { outline: 1.8 }),
  ],
};

const dodger = {
  color: violet,
  body: form.ellipse(0, -5, 27, 26),
  back: [
    mirrored(line('M16 12Q24 32 33 28Q39 24 35 18', violet[1], 8, { outline: 3 })),
    mirrored(line('M7 16Q6 30 13 32', violet[1], 8, { outline: 3 })),
    path('M-22-16Q-28-36-42-33Q-38-24-28-18Q-40-20-44-10Q-32-6-22-10Z', red, fine),
  ],
  mask: rect(0, -8, 80, 19, 0, red[1], { outline: 1.8 }),
  eyes: eyePair(11.5, -8, 7.5),
  mouth: 9,
};

const greeny = {
  color: lime,
  body: 'M0-23C6-13 31-10 31 12C31 27 16 32 0 32S-31 27-31 12C-31-10-6-13 0-23Z',
  back: [
    path('M0-23Q-4-43-29-37Q-22-19 0-23Z', green, edge),
    path('M0-23Q2-45 25-42Q22-24 0-23Z', green, edge),
    line('M-3-25L-19-33M3-26L17-37', darken(green[1]), 1.8),
    feet(brown, 12),
  ],
  marks: mirrored(line('M9-14Q30 6 20 32', lime[1], 2, { opacity: 0.7 })),
  eyes: [[0, 4, 12]],
  mouth: 22,
};

const code = {
  color: ['#8ff0ff', '#2a9fd6'],
  body: 'M-25-4Q-25-20-9-20H9Q25-20 25-4V27Q25 33 19 33T12.5 28Q11 33 6 33T0 28Q-1 33-6 33T-12.5 28Q-13 33-19 33T-25 27Z',
  back: [
    line('M-29 0C-31-36 31-36 29 0', slate[0], 4, { outline: 2.6 }),
    line('M30-6L34-34', ink, 3.4),
    circle(34, -36, 4.5, green, fine),
  ],
  mask: mirrored(rect(11.5, 1, 21, 21, 6, ink)),
  eyes: eyePair(11.5, 1, 7.5),
  mouth: 18,
  front: mirrored(rect(30, 3, 11, 22, 5.5, pink, edge)),
};

const tank = {
  color: lighten(brown, 0.15),
  body: 'M0-16C26-16 36 0 36 15C36 28 24 31 0 31S-36 28-36 15C-36 0-26-16 0-16Z',
  back: [mirrored(path('M28 0L42-3L36 9L44 15L33 22Z', snow, fine)), feet(olive, 21)],
  marks: belly(33, 24),
  eyes: eyePair(13, 6, 7.5),
  mouth: 19,
  teeth: mirrored(poly([6, 4, 11, 2, 10, -5], white, { outline: 1.4 })),
  front: [
    path('M-29-8Q-27-33 0-33T29-8Z', olive, edge),
    rect(0, -7, 68, 6, 3, darken(olive, 0.15), edge),
    star(0, -21, 8, white),
  ],
};

const greed = {
  color: ['#ffe9a8', '#e0a030'],
  body: 'M0-16C14-16 19-8 22 0C34 8 34 32 12 32H-12C-34 32-34 8-22 0C-19-8-14-16 0-16Z',
  back: feet(purple, 15),
  mask: [circle(10, 2, 11.5, orange[1], { outline: 1.4 }), line('M21 6Q26 16 22 26', orange[1], 1.8)],
  eyes: [
    [-10, 2, 7],
    [10, 2, 8],
  ],
  mouth: 18,
  teeth: rect(2.5, 1.6, 4, 4, 1, yellow[0]),
  front: [
    turn(
      -8,
      rect(0, -28, 28, 25, 4, darken(purple, 0.35), edge),
      rect(0, -21, 28, 6, 0, yellow[1]),
      rect(0, -15, 48, 5, 2.5, darken(purple, 0.35), edge),
    ),
    place(-32, 20, 0.44, icons.coin()),
  ],
};

export const ALIENS = [
  strike,
  sting,
  robin,
  rabbit,
  jet,
  leech,
  jolt,
  wind,
  almighty,
  force,
  brave,
  dodger,
  greeny,
  code,
  tank,
  greed,
];
