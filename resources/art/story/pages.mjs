// The pictures of the main story and the guild story. Their words are in the language sheets.
import {
  alpha,
  circle,
  colors,
  darken,
  ellipse,
  form,
  glow,
  icons,
  ink,
  inside,
  line,
  linear,
  mirrored,
  move,
  orange,
  path,
  place,
  poly,
  rect,
  red,
  rim,
  seeded,
  slate,
  sprite,
  star,
  steel,
  teal,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { drawRobot } from '../robots/anatomy.mjs';
import { ROBOTS } from '../robots/roster.mjs';
import { drawAlien } from '../units/anatomy.mjs';
import { ALIENS } from '../units/roster.mjs';
import { shieldLight, shieldMesh, zonePlanet } from '../world/globe.mjs';
import { groundShadow, land, skyline, stars, zoneLook } from '../world/scenery.mjs';

const [WIDTH, HEIGHT] = [580, 620];
const palette = Object.values(colors);
const [DAY, DUSK, NIGHT] = [
  ['#2a2a8c', '#4fc4d0'],
  ['#2a0c3c', '#c8384c'],
  ['#0e0a30', '#43248a'],
];

function page(sky, ...drawing) {
  const frame = form.rect(0, 0, WIDTH, HEIGHT, 26);
  const scene = inside(frame, path(frame, linear(sky)), stars(WIDTH, HEIGHT, 80, seeded(1)), drawing);
  return sprite(WIDTH + 20, HEIGHT + 20, [scene, line(frame, rim, 5, { outline: 4 })], { res: 1.5 });
}

function meadow(isRuined = false) {
  const [look, random] = [zoneLook(1, isRuined), seeded(6)];
  return [
    [
      [-230, 0],
      [-130, 4],
      [140, 1],
      [235, 2],
    ].map(([x, prop]) => place(x, 112, 1.3, look.props[prop])),
    path(land(skyline(92, 12, random), HEIGHT), darken(look.ground, 0.25)),
    path(land(skyline(170, 16, random), HEIGHT), look.ground),
  ];
}

const standing = (x, y, size, drawing) => place(x, y, size, move(0, 35, groundShadow()), drawing);
const alien = (index, x, y, size, mood = 'happy', gaze = [0, 0]) =>
  standing(x, y, size, drawAlien(ALIENS[index], { mood, gaze }));
const robot = (index, x, y, size) => standing(x, y, size, drawRobot(ROBOTS[index]));
const sparks = (spots) => spots.map(([x, y], i) => place(x, y, 0.8, icons.spark(palette[i % 5])));

const saucer = (hull, light) => [
  path('M-40-6Q-40-50 0-50Q40-50 40-6Z', steel),
  rect(0, -24, 54, 18, 8, ink),
  mirrored(circle(12, -24, 5, light)),
  ellipse(0, 6, 88, 23, hull),
  [-56, -20, 20, 56].map((x) => circle(x, 10, 5, light)),
];
const beam = (x, y, reach, color) =>
  poly([x - 30, y, x + 30, y, x + 120, y + reach, x - 120, y + reach], linear([alpha(color, 0.7), alpha(color, 0.05)]));
const cage = (index, x) =>
  move(
    x,
    200,
    alien(index, 0, 8, 1.2, 'calm', [0, 1]),
    line(times(5, (i) => `M${-56 + i * 28}-62V58`).join(''), steel[1], 5, { outline: 2 }),
    [-64, 60].map((y) => rect(0, y, 136, 14, 5, slate)),
  );

export default {
  story_pg_1: page(
    DAY,
    place(-170, -190, 0.62, zonePlanet(2)),
    place(180, -150, 0.5, zonePlanet(3)),
    meadow(),
    sparks([
      [-200, -20],
      [-90, -60],
      [20, -120],
      [100, -30],
      [220, 0],
    ]),
    alien(3, -180, 200, 1.5),
    alien(1, 180, 196, 1.5),
    alien(0, 0, 200, 2.1),
  ),
  story_pg_2: page(
    DUSK,
    meadow(true),
    beam(0, -150, 400, yellow[0]),
    place(-200, -230, 0.7, saucer(slate, red[0])),
    place(210, -90, 0.6, saucer(slate, red[0])),
    place(0, -180, 1.7, saucer(slate, red[0])),
    sparks([
      [-14, -80],
      [30, -10],
      [-40, 40],
    ]),
    robot(1, -190, 200, 1.6),
    robot(9, 190, 200, 1.6),
    robot(21, 0, 200, 1.9),
  ),
  story_pg_3: page(
    NIGHT,
    [
      [-190, -190, 3],
      [195, -200, 2],
    ].map(([x, y, zone]) => place(x, y, 0.6, zonePlanet(zone), shieldLight(), shieldMesh())),
    glow(0, -40, 240, red),
    meadow(true),
    robot(41, 0, -20, 3.2),
    cage(3, -190),
    cage(7, 0),
    cage(1, 190),
  ),
  story_pg_4: page(
    DAY,
    meadow(),
    path('M-290 130L0 84V236L-290 200Z', linear([alpha(white, 0), alpha(white, 0.75)], 90)),
    star(120, 110, 130, yellow, { points: 10, inner: 0.6 }),
    move(190, -20, turn(38, place(0, 0, 1.6, drawRobot(ROBOTS[21])))),
    move(70, -170, turn(-30, place(0, 0, 1.1, drawRobot(ROBOTS[0])))),
    sparks([
      [-60, -80],
      [230, -180],
      [240, 170],
      [-170, -150],
    ]),
    move(-10, 150, turn(14, alien(0, 0, 0, 2.7))),
  ),
  guild_pg_1: page(
    DUSK,
    glow(0, -60, 280, orange),
    meadow(true),
    robot(34, 40, -20, 4.4),
    alien(0, -170, 230, 1.2, 'calm', [1, -1]),
  ),
  guild_pg_2: page(
    NIGHT,
    times(4, (i) => line(form.arc(0, 30, 60 + i * 55, -55, 55), teal[0], 7, { opacity: 0.8 - i * 0.17 })),
    [
      [-190, -190, 4],
      [190, -200, 5],
      [-215, -30, 7],
      [215, -40, 6],
    ].map(([x, y, index], i) =>
      move(x, y, place(0, -18, 1, drawAlien(ALIENS[index], { mood: 'happy' })), ellipse(0, 18, 62, 17, palette[i])),
    ),
    meadow(),
    line('M-40 240L0 40L40 240M-26 170H26M-13 105H13', steel[1], 7, { outline: 3 }),
    glow(0, 30, 60, teal),
    circle(0, 30, 16, teal),
    alien(0, -130, 215, 1.5),
  ),
  guild_pg_3: page(
    DAY,
    glow(0, -120, 260, yellow),
    meadow(),
    line('M0 160V-270', '#8a4f2d', 10, { outline: 4 }),
    path('M-110-246H110V-40L0 14L-110-40Z', red),
    line('M-126-248H126', orange[0], 10, { outline: 4 }),
    place(0, -130, 2.4, icons.goldStar()),
    [
      [10, -215, 150],
      [8, 215, 150],
      [9, -130, 215],
      [2, 130, 215],
    ].map(([index, x, y]) => alien(index, x, y, 1.4)),
    alien(0, 0, 220, 1.8),
  ),
};
