// How an alien is put together from its description, and how it moves.
//
// A description has `color` and `body` (path data standing on y = GROUND) and may have `eyes` ([x, y, radius] each),
// `mouth` (its y), `teeth`, and the drawings `back`, `marks` (on the skin), `mask` (under the eyes) and `front`.
import {
  animation,
  circle,
  darken,
  ellipse,
  form,
  glow,
  ink,
  inside,
  line,
  mirrored,
  move,
  path,
  pink,
  poly,
  posed,
  rect,
  scale,
  shadow,
  shine,
  sparkle,
  star,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

export const SIZE = 96;
export const GROUND = 33;
export const edge = { outline: 3.2 };
export const fine = { outline: 2.4 };
export const DOME = 'M-28 3A28 28 0 0 1 28 3V25Q28 33 20 33Q14 33 11 28Q0 23-11 28Q-14 33-20 33Q-28 33-28 25Z';
export const eyePair = (x, y, r) => [
  [-x, y, r],
  [x, y, r],
];

const USUAL_EYES = eyePair(11.5, -1, 9.5);
const eyeball = (r) => circle(0, 0, r, white, { outline: 2.2 });
const lid = (data) => line(data, ink, 3.4);

function openEye(r, [dx, dy], side) {
  const [x, y] = [(dx * 0.36 - side * 0.1) * r, (dy * 0.36 + 0.06) * r];
  return [
    eyeball(r),
    circle(x, y, r * 0.58, ink),
    circle(x - r * 0.2, y - r * 0.23, r * 0.22, white),
    circle(x + r * 0.22, y + r * 0.22, r * 0.1, white),
  ];
}

// Each is given the eye's radius, the gaze, and -1, 0 or 1 for the side of the face it is on.
const EYES = {
  calm: openEye,
  keen: (r, gaze, side) => [
    openEye(r, gaze, side),
    lid(`M${-r} ${-r * (0.9 - side * 0.3)}L${r} ${-r * (0.9 + side * 0.3)}`),
  ],
  happy: (r) => lid(`M${-r * 0.75} ${r * 0.3}Q0 ${-r} ${r * 0.75} ${r * 0.3}`),
  hurt: (r, _, side) => scale([side || 1, 1], lid(`M${r * 0.6} ${-r * 0.55}L${-r * 0.55} 0L${r * 0.6} ${r * 0.55}`)),
  out: (r) => [eyeball(r), mirrored(lid(`M${-r * 0.42} ${-r * 0.42}L${r * 0.42} ${r * 0.42}`))],
  starry: (r) => [
    glow(0, 0, r * 2, yellow, 0.9),
    circle(0, 0, r, '#3a1a63', { outline: 2.2 }),
    sparkle(0, 0, r * 1.1, yellow[0]),
  ],
};

const gape = (data, tongueY) => [path(data, '#5c1238', { outline: 1.8 }), inside(data, circle(0, tongueY, 5, pink[1]))];
const MOUTHS = {
  calm: gape('M-6.5-1Q0 1 6.5-1Q5 6 0 6T-6.5-1Z', 8),
  keen: gape('M-7-1H7Q6 5 0 5T-7-1Z', 8),
  happy: gape('M-8.5-3H8.5Q8 8 0 8T-8.5-3Z', 9),
  hurt: gape(form.ellipse(0, 2, 4.5, 5), 8),
  out: [rect(3, 4, 6, 9, 3, pink[1], { outline: 1.8 }), line('M-7 1Q0-3 8 0', ink, 2.8)],
};

export const drawEyes = ({ eyes = USUAL_EYES }, mood, gaze = [0, 0]) =>
  eyes.map(([x, y, r]) => move(x, y, EYES[mood](r, gaze, Math.sign(x))));

function skin({ color, body, marks }) {
  const shade = path(form.rect(0, 0, 120, 120) + 'M-52-8a46 40 0 1 0 92 0a46 40 0 1 0-92 0Z', darken(color[1], 0.5), {
    opacity: 0.2,
  });
  return [path(body, color, edge), inside(body, marks, shade, shine(-14, -17, 7, 3.2))];
}

/** Moods: calm, keen, happy, hurt, out. `gaze` is a direction, y down. */
export function drawAlien(alien, { mood = 'calm', gaze = [0, 0] } = {}) {
  const { body, mouth = 15, back, mask, teeth, front } = alien;
  const cheeks = mirrored(ellipse(18, mouth - 2, 4.6, 3, '#ff9db8', { opacity: 0.8 }));
  const shifted = (...drawing) => move(gaze[0] * 4, gaze[1] * 3, drawing);
  return [
    back,
    skin(alien),
    inside(body, shifted(cheeks, mask)),
    shifted(drawEyes(alien, mood, gaze), move(0, mouth, MOUTHS[mood], mood !== 'out' && teeth)),
    front,
  ];
}

export const standing = (alien, mood) => [shadow(0, GROUND + 3, 27, 6), drawAlien(alien, { mood })];

const streaks = (data) => line(data, white, 3, { opacity: 0.65 });
const sweat = (x, y) => move(x, y, path('M0-6Q5 1 4 3A4 4 0 0 1-4 3Q-5 1 0-6Z', '#bfefff', { outline: 1.6 }));

/** The drawings of an alien on the move, by the suffix of their sprite names. */
export const movingPoses = (alien) => ({
  _up: [
    streaks('M-14 36V43M0 34V46M14 36V43'),
    move(0, -1, scale([0.88, 1], drawAlien(alien, { mood: 'keen', gaze: [0, -1] }))),
  ],
  _right: [
    streaks('M-45-8H-36M-46 6H-34M-45 20H-38'),
    turn(10, scale([0.97, 0.9], drawAlien(alien, { mood: 'keen', gaze: [1, 0] }))),
  ],
  _punch_up: [scale([1, 0.82], drawAlien(alien, { mood: 'hurt', gaze: [0, -0.6] })), sweat(-34, 32), sweat(35, 28)],
  _punch_right: [
    turn(-14, scale([0.82, 0.96], drawAlien(alien, { mood: 'hurt', gaze: [-0.6, 0] }))),
    sweat(-37, -14),
    sweat(33, -26),
  ],
});

export const knockedOut = (alien) => [
  shadow(0, GROUND + 3, 32, 6),
  move(0, 9, turn(-7, scale([1, 0.76], drawAlien({ ...alien, color: darken(alien.color, 0.18) }, { mood: 'out' })))),
  [
    [-27, -29],
    [2, -39],
    [29, -31],
  ].map(([x, y]) => star(x, y, 5.5, yellow, { outline: 1.8 })),
];

export const feelers = (tip, x = 17) => mirrored(line(`M9-20Q11-31 ${x}-36`, ink, 4), circle(x, -37, 5, tip, fine));
export const feet = (color, x = 13) => mirrored(ellipse(x, GROUND - 3, 9, 5, darken(color, 0.12), edge));
export const fangs = mirrored(poly([2, -0.5, 6, -1, 4.2, 4.5], white));

// Height (of 1) and vertical stretch of each frame of a jump for joy.
const JUMP = [
  [0, 1],
  [0, 0.92],
  [0, 0.82],
  [0, 0.76],
  [0.25, 1.16],
  [0.6, 1.12],
  [0.85, 1.06],
  [0.97, 1.02],
  [1, 1],
  [0.97, 1],
  [0.85, 1.02],
  [0.6, 1.06],
  [0.25, 1.1],
  [0, 0.82],
  [0, 0.9],
  [0, 1.04],
  [0, 1],
];
export const JUMP_PEAK = 8;

/** A clip in which the `calm` sprite crouches, leaps as `happy` and lands; `hang` frames are added at the top. */
export function jumpClip(name, { calm, happy, height, hang = 0, events }) {
  const steps = [...JUMP.slice(0, JUMP_PEAK), ...Array(hang).fill(JUMP[JUMP_PEAK]), ...JUMP.slice(JUMP_PEAK)];
  const ground = (GROUND * calm.size[1]) / SIZE;
  const frame = (_, i) => {
    const [rise, tall] = steps[i];
    return posed(rise > 0 ? happy : calm, { stretch: [1 + (1 - tall) * 0.7, tall], lift: rise * height, ground });
  };
  return animation(name, steps.length, frame, { fps: 24, loop: false, events });
}
