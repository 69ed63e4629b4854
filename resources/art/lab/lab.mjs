// The laboratory in which aliens are kept, upgraded and hatched.
import {
  alpha,
  blue,
  circle,
  darken,
  ellipse,
  form,
  glow,
  green,
  indigo,
  ink,
  inside,
  lighten,
  line,
  linear,
  mirrored,
  orange,
  path,
  pink,
  poly,
  purple,
  rect,
  red,
  rim,
  seeded,
  shine,
  slate,
  snow,
  space,
  sprite,
  steel,
  teal,
  thin,
  times,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

const glass = (strength) => linear([alpha(teal[0], strength * 0.5), alpha(teal[1], strength)]);
const wallColor = ['#241c60', '#150f3f'];

function porthole(r, view) {
  const random = seeded(r);
  const stars = times(16, () =>
    circle(random(-r, r), random(-r, r), random(0.8, 2), white, { opacity: random(0.4, 1) }),
  );
  const frame = [circle(0, 0, r + 10, darken(slate, 0.25)), circle(0, 0, r, space, thin)];
  return sprite(2 * r + 32, 2 * r + 32, [frame, inside(form.circle(0, 0, r), stars, view)]);
}

const wall = [
  rect(0, 0, 640, 1386, 0, linear(wallColor)),
  times(8, (row) =>
    times(3, (column) => rect((column - 1) * 212, (row - 3.5) * 174, 202, 164, 16, rim, { opacity: 0.06 })),
  ),
  glow(0, -180, 380, teal, 0.22),
  mirrored(
    rect(313, 0, 16, 1400, 0, darken(slate, 0.35), thin),
    times(7, (i) => rect(313, (i - 3) * 200, 26, 20, 5, slate, thin)),
  ),
];

const EGG = 'M0-44C22-44 35-10 35 10A35 34 0 0 1-35 10C-35-10-22-44 0-44Z';
const DOME = 'M-60 50V-14A60 60 0 0 1 60-14V50Z';

const tubeCap = (y) => [
  rect(0, y, 286, 34, 14, steel),
  times(5, (i) => circle((i - 2) * 50, y, 6, i % 2 ? yellow : teal, { outline: 2.5 })),
];

export default {
  lab_backdrop: sprite(640, 1386, wall, { res: 1 }),
  lab_porthole_1: porthole(46, circle(16, 24, 32, orange, { outline: 0 })),
  lab_porthole_2: porthole(34, circle(-10, -8, 12, pink, { outline: 0 })),

  lab_cell: sprite(140, 146, [
    rect(0, 0, 132, 138, 20, lighten(indigo, 0.08)),
    rect(0, -15, 118, 94, 14, well),
    inside(form.rect(0, -15, 118, 94, 14), glow(0, 24, 70, teal, 0.5)),
    ellipse(0, 25, 40, 6, teal[0], { opacity: 0.35 }),
    line(form.rect(0, 0, 128, 134, 18), rim, 2, { opacity: 0.7 }),
  ]),
  lab_cell_selected: sprite(156, 162, [
    line(form.rect(0, 0, 134, 140, 21), green[0], 5, { outline: 2.5 }),
    circle(54, -57, 17, green, thin),
    line('M46-57L52-51L62-63', white, 5),
  ]),

  lab_console: sprite(640, 280, [
    rect(0, -74, 660, 44, 0, darken(slate, 0.3)),
    mirrored(rect(190, -74, 230, 10, 5, teal[1], { outline: 2.5 })),
    path('M-330 150V-20L-300-44H300L330-20V150Z', indigo, { outline: 5 }),
    line('M-320-18L-297-36H297L320-18', rim, 2.5),
    mirrored(
      times(3, (i) => rect(250, 64 + i * 16, 84, 7, 3.5, well)),
      [red, yellow, green].map((color, i) => circle(222 + i * 28, 120, 6, color, { outline: 2 })),
    ),
  ]),
  lab_slider: sprite(112, 72, [
    rect(44, 0, 14, 36, 5, orange, thin),
    rect(-4, 0, 94, 60, 16, steel),
    rect(-4, 0, 76, 42, 10, well),
  ]),
  lab_slider_arrow: sprite(24, 32, line('M-5-10L5 0L-5 10', teal[0], 6)),
  lab_egg: sprite(130, 130, [
    glow(0, 0, 64, teal, 0.7),
    path(EGG, snow, thin),
    inside(
      EGG,
      circle(16, -16, 10, purple[0]),
      circle(-20, 8, 12, green[0]),
      circle(14, 26, 9, blue[0]),
      circle(-8, -30, 5, orange[0]),
    ),
    shine(-14, -20, 9, 4, -60),
  ]),
  lab_dome: sprite(160, 164, [
    path(DOME, glass(0.3)),
    line(DOME, lighten(teal[0], 0.4), 3, { outline: 2.5 }),
    line(form.arc(0, -14, 48, -70, -25), white, 5, { opacity: 0.7 }),
    rect(0, 58, 148, 26, 10, steel),
    times(3, (i) => circle((i - 1) * 34, 58, 5, teal, { outline: 2 })),
  ]),
  lab_beam: sprite(
    440,
    660,
    poly(
      [-50, 330, 50, 330, 215, -330, -215, -330],
      linear([alpha(teal[0], 0), alpha(teal[0], 0.35), alpha(white, 0.8)]),
    ),
    { res: 0.5 },
  ),

  lab_tube_back: sprite(300, 320, [
    rect(0, 0, 256, 280, 10, well),
    rect(0, 0, 256, 280, 10, glass(0.7)),
    ellipse(0, 112, 96, 14, teal[0], { opacity: 0.5 }),
  ]),
  lab_tube_front: sprite(300, 320, [
    line(form.rect(0, 0, 258, 280, 10), ink, 5),
    rect(-108, 0, 12, 210, 6, white, { opacity: 0.3 }),
    rect(-90, -50, 5, 110, 2.5, white, { opacity: 0.25 }),
    tubeCap(-136),
    tubeCap(138),
  ]),
  lab_gauge: sprite(60, 250, [rect(0, 0, 48, 238, 14, slate), times(9, (i) => rect(0, (i - 4) * 24, 32, 18, 5, well))]),
  lab_gauge_light: sprite(60, 44, [glow(0, 0, 22, green, 0.9), rect(0, 0, 32, 18, 5, green, { outline: 0 })]),
};
