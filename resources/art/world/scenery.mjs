// What each zone looks like: its colours, and the things that stand on it. Planets, maps and backdrops share them.
import {
  blue,
  brown,
  circle,
  darken,
  ellipse,
  form,
  glow,
  green,
  ink,
  lighten,
  line,
  mirrored,
  mix,
  orange,
  path,
  pink,
  poly,
  purple,
  rect,
  red,
  slate,
  snow,
  sparkle,
  steel,
  teal,
  times,
  white,
  yellow,
} from '../lib/index.mjs';

const edge = { outline: 3 };

// A prop stands on the origin and is about 80 units tall. `t` tints a colour for the zone's variant.
const tree = (t) => [
  rect(0, -14, 12, 28, 3, t(brown), edge),
  path(form.circle(-17, -40, 18) + form.circle(17, -40, 18) + form.circle(0, -57, 23), t(green), edge),
  [
    [-16, -40],
    [8, -62],
    [18, -37],
  ].map(([x, y]) => circle(x, y, 4, t(red)[0], { outline: 1.5 })),
];
const mushroom = (cap) => (t) => [
  path('M-9 0Q-6-16-7-30H7Q6-16 9 0Z', t(snow), edge),
  path('M-30-28Q-28-60 0-60Q28-60 30-28Q0-20-30-28Z', t(cap), edge),
  [
    [-14, -39, 5],
    [4, -49, 6],
    [17, -35, 4],
  ].map(([x, y, r]) => circle(x, y, r, white, { opacity: 0.85 })),
];
const flowers = (t) =>
  [
    [-15, -20, pink],
    [14, -16, blue],
    [0, -34, yellow],
  ].map(([x, y, color]) => [
    line(`M${x / 2} 0Q${x} ${y / 2} ${x} ${y}`, t(green)[1], 3, { outline: 2 }),
    path(times(5, (i) => form.circle(x + 6 * Math.sin(i * 1.257), y - 6 * Math.cos(i * 1.257), 5)).join(''), t(color), {
      outline: 2,
    }),
    circle(x, y, 3.5, white),
  ]);
const hut = (t) => [
  path('M-32 0Q-34-52 0-52Q34-52 32 0Z', t(pink), edge),
  line('M0-54V-68', ink, 4),
  circle(0, -70, 6, t(yellow), edge),
  path('M-9 0V-14Q0-27 9-14V0Z', ink),
  mirrored(circle(18, -28, 5.5, yellow[0], { outline: 2 })),
];
const cactus = (t) => [
  line('M0-5V-62M0-24H-13Q-21-24-21-32V-46M0-34H13Q21-34 21-42V-54', t(green)[1], 14, edge),
  line('M-2-8V-62M-23-34V-46M19-44V-54', t(green)[0], 3),
  circle(0, -71, 5, t(pink), { outline: 2 }),
];
const pyramid = (t) => [
  poly([-50, 0, 0, -66, 50, 0], t(orange), edge),
  poly([12, 0, 0, -66, 50, 0], ink, { opacity: 0.22 }),
  line('M-36-17H37M-24-34H25M-12-50H12', ink, 1.5, { opacity: 0.3 }),
  rect(-12, -7, 11, 14, 2, ink),
];
const boulder = (color) => (t) => [
  poly([-26, 0, -22, -20, -6, -31, 14, -26, 25, -10, 24, 0], t(color), edge),
  poly([4, 0, 2, -17, 14, -26, 25, -10, 24, 0], ink, { opacity: 0.2 }),
];
const pine = (t) => [
  rect(0, -7, 10, 14, 2, t(brown), edge),
  [
    [-10, 30],
    [-30, 24],
    [-48, 17],
  ].map(([y, w]) => [
    poly([-w, y, 0, y - 32, w, y], t(teal), edge),
    poly([-w / 2, y - 16, 0, y - 32, w / 2, y - 16, 0, y - 12], t(snow)[0]),
  ]),
];
/** A cluster of crystals in a colour pair. */
export const crystals = (color) => (t) =>
  [
    [-18, 38, -10],
    [18, 46, 10],
    [0, 70, 0],
  ].map(([x, h, lean]) => [
    poly([x - 9, 0, x - 11 + lean, 14 - h, x + lean, -h, x + 11 + lean, 14 - h, x + 9, 0], t(color), edge),
    poly([x - 9, 0, x - 11 + lean, 14 - h, x + lean, -h, x, 0], white, { opacity: 0.35 }),
  ]);
const igloo = (t) => [
  path('M-38 0A38 40 0 0 1 38 0Z', t(snow), edge),
  line('M-35-14H35M-26-28H26M-20-14V-28M4-28V-39M18-14V-28M26 0V-14', t(blue)[1], 1.5, { opacity: 0.5 }),
  path('M-16 0V-10Q-5-28 6-10V0Z', ink),
];
const deadTree = (t) => [
  line('M0-4Q-6-30 2-48Q6-60-2-74M0-30Q-20-34-24-54M2-46Q22-48 26-66', t(darken(purple, 0.35))[1], 8, edge),
  [
    [-24, -46],
    [26, -56],
  ].map(([x, y]) => [glow(x, y + 6, 16, t(green)), circle(x, y + 6, 5, t(green), { outline: 2 })]),
];
const reeds = (t) =>
  [
    [-14, -40],
    [0, -54],
    [14, -36],
  ].map(([x, y]) => [
    line(`M${x / 2} 0Q${x / 2} ${y / 2} ${x} ${y}`, t(green)[1], 3, { outline: 2 }),
    rect(x, y, 8, 18, 4, t(pink), { outline: 2 }),
  ]);
const volcano = (t) => [
  glow(0, -58, 38, orange),
  path('M-50 0Q-24-22-16-56H16Q24-22 50 0Z', t(slate), edge),
  path('M-16-56H16L19-42Q13-32 9-44Q5-18-2-40Q-9-30-11-45L-19-42Z', orange, { outline: 0 }),
  [
    [-4, -72, 7],
    [9, -84, 5],
  ].map(([x, y, r]) => circle(x, y, r, orange, { outline: 2 })),
];
const flame = (t) => [
  glow(0, -20, 34, orange),
  path('M0 0Q-24-2-18-26Q-12-18-8-24Q-10-42 4-54Q4-38 15-28Q26-4 0 0Z', t([orange[1], red[1]]), edge),
  path('M0-3Q-12-6-5-18Q0-22 2-30Q14-10 0-3Z', yellow[0]),
];
const tower = (t) => [
  rect(0, -32, 36, 64, 3, t(steel), edge),
  rect(0, -68, 22, 9, 2, t(slate), edge),
  line('M0-74V-86', ink, 3),
  circle(0, -88, 4, red, { outline: 2 }),
  times(3, (row) => mirrored(rect(8, -52 + row * 17, 9, 9, 1, t(teal)[1]))),
];
const factory = (t) => [
  rect(24, -44, 13, 44, 2, t(red), edge),
  poly([-40, 0, -40, -46, -16, -32, -16, -46, 8, -32, 40, -32, 40, 0], t(steel), edge),
  [-26, -4, 20].map((x) => rect(x, -15, 13, 11, 2, yellow[1], { outline: 1.5 })),
  [
    [26, -76, 7],
    [36, -88, 5],
  ].map(([x, y, r]) => circle(x, y, r, white, { opacity: 0.5 })),
];
const gear = (t) => [
  path(form.star(0, -24, 27, 9, 0.74), t(orange), edge),
  circle(0, -24, 8, ink),
  sparkle(16, -46, 7),
];

// `ground` and `road` are colour pairs, `pool` is whatever flows there, and `sky` runs from the top to the horizon.
const LOOKS = [
  {
    ground: ['#8fe06a', '#2f9e58'],
    road: ['#f7e3a8', '#d9a066'],
    pool: blue,
    sky: ['#141046', '#1f6f7a'],
    props: [tree, mushroom(red), tree, flowers, hut],
  },
  {
    ground: ['#ffd983', '#e08a3c'],
    road: ['#fff3d0', '#b9652f'],
    pool: teal,
    sky: ['#241046', '#a8503c'],
    props: [cactus, pyramid, boulder(brown), cactus, boulder(red)],
  },
  {
    ground: ['#eef8ff', '#86b8f0'],
    road: ['#bfeaff', '#4f86d8'],
    pool: ['#8feaff', '#3a8ce8'],
    sky: ['#0e1048', '#2f62b8'],
    props: [pine, crystals(blue), pine, igloo, boulder(snow)],
  },
  {
    ground: ['#8a62c4', '#3c3a7c'],
    road: ['#c9b48a', '#6a4f4a'],
    pool: ['#d6ff5c', '#3fbf4a'],
    sky: ['#130c34', '#2f6a48'],
    props: [deadTree, mushroom(teal), reeds, mushroom(pink), deadTree],
  },
  {
    ground: ['#7a4658', '#351c3c'],
    road: ['#b8949a', '#5a3a50'],
    pool: ['#ffe45c', '#f5501f'],
    sky: ['#1c0a2c', '#962a2c'],
    props: [volcano, flame, crystals(red), boulder(slate), volcano],
  },
  {
    ground: ['#8490bc', '#3a4072'],
    road: ['#3d3a60', '#ffd45c'],
    pool: ['#8ffff0', '#12a8c4'],
    sky: ['#0c0c2c', '#3c3a96'],
    props: [tower, factory, gear, tower, crystals(teal)],
    isPlated: true,
  },
];

const BLOOD = '#6e0a38';

/** The look of zone 1 to 6. On its EXTREME planet everything is steeped in red. */
export function zoneLook(zone, isExtreme = false) {
  const look = LOOKS[zone - 1];
  const tint = (color) => (isExtreme ? mix(color, BLOOD, 0.42) : color);
  return {
    ...look,
    ground: isExtreme ? mix(look.ground, BLOOD, 0.62) : look.ground,
    road: tint(look.road),
    pool: isExtreme ? [lighten(red[0], 0.1), '#e01040'] : look.pool,
    sky: isExtreme ? mix(look.sky, '#8a0a28', 0.5) : look.sky,
    props: look.props.map((prop) => prop(tint)),
  };
}

export const ZONES = [1, 2, 3, 4, 5, 6];

/** Path data of a smooth curve through the points. */
export function curve(points, isClosed = false) {
  const count = points.length;
  const at = (i) => points[isClosed ? (i + count) % count : Math.max(0, Math.min(count - 1, i))];
  const handle = (from, before, after) =>
    from.map((value, axis) => (value + (after[axis] - before[axis]) / 6).toFixed(1));
  const leg = (i) => `C${handle(at(i), at(i - 1), at(i + 1))} ${handle(at(i + 1), at(i + 2), at(i))} ${at(i + 1)}`;
  return `M${points[0]}` + times(isClosed ? count : count - 1, leg).join('') + (isClosed ? 'Z' : '');
}

/** Path data of an uneven oval. */
export const blob = (x, y, rx, ry, random) =>
  curve(
    times(8, (i) => {
      const [angle, reach] = [(i * Math.PI) / 4, random(0.75, 1.15)];
      return [Math.round(x + rx * reach * Math.cos(angle)), Math.round(y + ry * reach * Math.sin(angle))];
    }),
    true,
  );

/** Points of a rolling skyline about the height `y`, a little wider than the screen. */
export const skyline = (y, sway, random) => times(7, (i) => [-360 + i * 120, Math.round(y + random(-sway, sway))]);

/** Path data of the land between a skyline and the height `bottom`. */
export const land = (points, bottom) => `${curve(points)}V${bottom}H${points[0][0]}Z`;

/** A pool with its bank and ripples. */
export function pool(look, x, y, rx, ry, random) {
  const outline = look.isPlated ? form.rect(x, y, rx * 1.8, ry * 1.6, 10) : blob(x, y, rx, ry, random);
  return [
    line(outline, darken(look.ground[1], 0.3), 12),
    path(outline, [look.pool[1], look.pool[0]], { outline: 0 }),
    line(`M${x - rx * 0.45} ${y - ry * 0.1}h${rx * 0.4}M${x} ${y + ry * 0.3}h${rx * 0.4}`, white, 3, { opacity: 0.6 }),
  ];
}

export const groundShadow = (rx = 30) => ellipse(0, 0, rx, rx / 3.6, ink, { opacity: 0.28 });

/** Stars scattered over a box around the origin. */
export const stars = (width, height, count, random) =>
  times(count, (i) => {
    const spot = [random(-width / 2, width / 2), random(-height / 2, height / 2)];
    const light = { opacity: random(0.3, 0.9) };
    return i % 12 ? circle(...spot, random(0.9, 2.1), white, light) : sparkle(...spot, random(5, 9), white, light);
  });
