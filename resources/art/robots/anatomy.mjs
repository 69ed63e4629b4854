// How a robot is put together from its description.
//
// A description has `hull` (path data) and `accent`, and may have `metal`, `visor` ([y, width, height]), `eyes` (a key of
// EYES), `grille` (its y), and the drawings `drive`, `back`, `marks` (on the hull) and `front`. Big robots are described
// at the same size and drawn larger.
import {
  circle,
  darken,
  form,
  glow,
  ink,
  inside,
  lighten,
  line,
  mirrored,
  move,
  orange,
  path,
  poly,
  rect,
  red,
  scale,
  shadow,
  slate,
  steel,
  teal,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

export const SIZE = 96;
export const GROUND = 33;
export const edge = { outline: 2.6 };
export const fine = { outline: 1.8 };
export const iron = ['#9a9cc0', '#4c4d78'];

const USUAL_VISOR = [-5, 36, 18];
const ALARM = '#ff2038';

/** A hull that is the same on both sides, from the corners of its right half, top to bottom. */
export function symmetric(...half) {
  const corners = times(half.length / 2, (i) => half.slice(2 * i, 2 * i + 2));
  return form.poly([...corners, ...corners.toReversed().map(([x, y]) => [-x, y])]);
}

/** A box with cut corners. */
export const chamfered = (top, bottom, x, cut = 6) =>
  symmetric(x - cut, top, x, top + cut, x, bottom - cut, x - cut, bottom);

export const strut = (data, width = 4) => line(data, iron[0], width, { outline: 2.2 });
export const aerial = (color, x = 0, from = -20, to = -34) => [
  line(`M${x} ${from}V${to}`, ink, 3.4),
  rect(x, to - 2, 7, 7, 1.5, color, edge),
];
export const ears = (color, x = 28, y = -1, height = 20) => mirrored(rect(x, y, 8, height, 2, color, edge));
export const rivets = (x, ...rows) => mirrored(rows.map((y) => circle(x, y, 1.5, ink, { opacity: 0.55 })));
export const hazard = (y, height = 7) => [
  rect(0, y, 90, height, 0, yellow[1], { outline: 1 }),
  times(9, (i) => move(i * 11 - 44, y, poly([0, -height / 2, 5, -height / 2, 1, height / 2, -4, height / 2], ink))),
];

export const legs = (x = 12, width = 15) =>
  mirrored(
    strut(`M${x} 16V28`, 5),
    poly([x - width / 2, 32, x - width / 2 + 3, 26, x + width / 2 - 3, 26, x + width / 2, 32], slate, edge),
  );
export const stilts = (x = 34) => mirrored(strut(`M14 12L${x - 5} 8L${x} 31`), strut(`M8 16L${x / 2} 22V32`, 3));
export const treads = (width = 56) => [
  rect(0, 26, width, 13, 6, darken(slate, 0.2), edge),
  times(4, (i) => circle(((i - 1.5) * (width - 14)) / 3, 26.5, 3.4, steel[1])),
];
export const wheel = [rect(0, 23, 17, 20, 5, darken(slate, 0.2), edge), line('M-5 25H5M-5 29.5H5', steel[1], 1.8)];
export const thruster = (x = 0, y = 20) =>
  move(
    x,
    y,
    glow(0, 8, 14, teal, 0.8),
    poly([-6, 3, 6, 3, 0, 17], lighten(teal[0], 0.4)),
    poly([-6, -4, 6, -4, 9, 4, -9, 4], slate, edge),
  );

// Each is given the colour of the light and the visor's width and height.
const lens = (x, r, color) => [
  glow(x, 0, r * 2.1, color, 0.7),
  circle(x, 0, r, color),
  circle(x - r * 0.3, -r * 0.3, r * 0.32, white),
];
const EYES = {
  pair: (color, w) => [-1, 1].map((side) => lens(side * w * 0.22, 4.4, color)),
  single: (color, _, h) => lens(0, h * 0.33, color),
  triple: (color, w) => [-1, 0, 1].map((side) => lens(side * w * 0.29, 3.3, color)),
  slit: (color, w) => [
    scale([1, 0.45], glow(0, 0, w * 0.6, color, 0.8)),
    rect(0, 0, w * 0.72, 4, 1, color),
    rect(0, 0, w * 0.2, 4, 1, white),
  ],
  angry: (color, w, h) =>
    mirrored(
      glow(w * 0.23, 0, 9, color, 0.7),
      poly([w * 0.07, 0, w * 0.39, -h * 0.3, w * 0.36, h * 0.26, w * 0.09, h * 0.26], color),
    ),
  square: (color, w) =>
    mirrored(
      glow(w * 0.22, 0, 9, color, 0.7),
      rect(w * 0.22, 0, 7.5, 8, 1, color),
      rect(w * 0.22 - 1.5, -1.8, 2.4, 2.4, 0, white),
    ),
};

function eyesIn(color, { visor: [y, w, h] = USUAL_VISOR, eyes = 'pair' }) {
  return move(0, y, EYES[eyes](color, w, h));
}

function visorPlate({ visor: [y, w, h] = USUAL_VISOR }, color) {
  return path(chamfered(y - h / 2, y + h / 2, w / 2, Math.min(4, h / 3)), color);
}

function face(robot) {
  const { accent, grille = 13 } = robot;
  // Red eyes are the warning of a power, so no robot has them at rest.
  const light = accent === red ? yellow[0] : accent[0];
  return [
    visorPlate(robot, ink),
    eyesIn(light, robot),
    grille && [-8, 0, 8].map((x) => rect(x, grille, 3.4, 7, 1, ink)),
  ];
}

const backPanel = [rect(0, 0, 24, 20, 2, slate, fine), line('M-7-5H7M-7 0H7M-7 5H7', ink, 2)];

/** `look` shifts the face by [x, y]; null shows the robot from behind. */
export function drawRobot(robot, look = [0, 0]) {
  const { hull, metal = steel, drive, back, marks, front } = robot;
  const bevel = [
    line(hull, white, 4, { opacity: 0.35 }),
    poly([14, -50, 50, -50, 50, 50, 8, 50], ink, { opacity: 0.1 }),
  ];
  return [
    drive,
    back,
    path(hull, metal, { outline: 3 }),
    inside(hull, marks, bevel, look ? move(...look, face(robot)) : backPanel),
    front,
  ];
}

export const standing = (robot) => [shadow(0, GROUND + 1, 29, 6), drawRobot(robot)];

/** The warning lights, to be laid over the standing robot. */
export function alarmedEyes(robot) {
  const [y, w] = robot.visor ?? USUAL_VISOR;
  return [
    visorPlate(robot, '#5a0618'),
    move(0, y, scale([1, 0.65], glow(0, 0, w * 0.5 + 16, ALARM, 0.85))),
    eyesIn('#ff4d5e', robot),
  ];
}

const pointer = (degrees) => turn(degrees, poly([0, -45, 13, -33, 0, -36, -13, -33], orange, edge));

/** The drawings of a robot about to strike in a direction, by the suffix of their sprite names. */
export const facingPoses = (robot) => ({
  _up: [move(0, 4, scale(0.9, drawRobot(robot, null))), pointer(0)],
  _right: [move(-3, 0, turn(8, scale(0.88, drawRobot(robot, [6, 0])))), pointer(90)],
  _down: [move(0, -3, scale(0.9, drawRobot(robot, [0, 4]))), pointer(180)],
});
