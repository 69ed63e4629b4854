// The shapes an alien takes for a turn while a power is on.
import {
  around,
  blue,
  blur,
  darken,
  each,
  ellipse,
  form,
  green,
  icons,
  ink,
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
  shine,
  silhouette,
  slate,
  snow,
  sprite,
  star,
  steel,
  teal,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';
import { DOME, drawAlien, edge, eyePair, fangs, feelers, feet, fine, movingPoses, SIZE, standing } from './anatomy.mjs';

const BALL = form.circle(0, 4, 27);
const ice = ['#eaffff', '#6cc4f5'];

const FORMS = {
  blade: {
    color: teal,
    body: BALL,
    back: move(0, 2, around(6, path('M-10-24Q-8-40 14-41Q6-34 10-24Z', steel, fine))),
    mask: rect(0, -1, 80, 16, 0, slate[1]),
  },
  spear: {
    color: orange,
    body: BALL,
    back: move(0, 2, around(8, path('M-3-22V-30H-7L0-42L7-30H3V-22Z', steel, fine))),
    marks: ellipse(0, -25, 30, 12, red[1]),
  },
  bullet: {
    color: green,
    body: DOME,
    back: [rect(0, -31, 14, 20, 2, steel, edge), rect(0, -40, 20, 7, 3, purple, fine)],
    marks: ellipse(0, -25, 34, 13, purple[1], { outline: 2 }),
    front: mirrored(rect(33, 8, 12, 26, 5, purple, edge), rect(33, -8, 7, 8, 1, steel, fine)),
  },
  heal: {
    color: pink,
    body: DOME,
    back: mirrored(path('M24 4Q30-16 43-16Q45-2 40 2Q42 10 34 12Q32 18 24 18Z', snow, fine)),
    front: [path('M-17-19L-20-35Q0-43 20-35L17-19Q0-24-17-19Z', snow, edge), line('M-5-30H5M0-35V-25', green[1], 4)],
  },
  bomb: {
    color: ['#8683ad', '#35325a'],
    body: BALL,
    back: [
      line('M0-28Q2-40 16-36', '#e8c890', 3, { outline: 2 }),
      star(21, -35, 10, orange, { points: 7, outline: 1.8 }),
      rect(0, -25, 17, 10, 3, steel, edge),
      feet(orange),
    ],
  },
  ghost: {
    color: ['#ffffff', '#b0a6f5'],
    body: 'M0-32C20-32 26-16 26 0Q34-4 38 0Q36 10 27 14L29 33Q22 33 17 26Q13 34 6 34Q1 34-3 27Q-8 34-14 33Q-20 32-21 25Q-28 31-35 27Q-28 22-27 14Q-36 10-38 0Q-34-4-26 0C-26-16-20-32 0-32Z',
    eyes: eyePair(11, -6, 9),
    mouth: 11,
  },
  hulk: {
    color: ['#d9b48a', '#8a5a3d'],
    body: 'M0-30C14-30 19-22 21-16C36-14 36 8 28 16Q24 32 0 32T-28 16C-36 8-36-14-21-16C-19-22-14-30 0-30Z',
    back: [mirrored(path('M12-24Q28-24 27-41Q20-33 8-31Z', snow, fine)), feet(slate, 15)],
    eyes: eyePair(9, -9, 6.5),
    mouth: 5,
    teeth: mirrored(poly([6, 4, 11, 2, 10, -5], white, { outline: 1.4 })),
    marks: line('M-14 17Q-6 22 0 17Q6 22 14 17', ink, 2, { opacity: 0.4 }),
    front: mirrored(rect(32, 18, 21, 25, 8, slate, edge), line('M28 22V29M35 22V29', ink, 2)),
  },
  ice: {
    color: ice,
    body: DOME,
    back: [-52, -26, 52, 26, 0].map((angle) =>
      turn(
        angle,
        poly([-7, -20, -7, -33, 0, -44 + Math.abs(angle) / 12, 7, -33, 7, -20], angle % 52 ? blue : ice, fine),
      ),
    ),
    marks: poly([-30, 34, -30, 22, -20, 28, -12, 20, 0, 30, 12, 20, 20, 28, 30, 22, 30, 34], white, { opacity: 0.6 }),
  },
  magnet: {
    color: purple,
    body: DOME,
    back: [
      line('M-15-38V-32A15 13 0 0 0 15-32V-38', red[1], 9, { outline: 3 }),
      mirrored(rect(15, -40, 10, 7, 1, steel, fine)),
    ],
    front: mirrored(line(form.arc(0, 4, 37, 62, 108), yellow[0], 3), line(form.arc(0, 4, 44, 72, 98), yellow[0], 2.5)),
  },
  life: {
    color: darken(red, 0.12),
    body: DOME,
    back: [
      mirrored(path('M20 8Q26-22 44-24Q40-10 45 2Q37 0 37 14Q30 10 24 20Z', slate, fine)),
      place(0, -35, 0.4, icons.heart(pink)),
    ],
    marks: poly([-30, -30, 30, -30, 24, -12, 10, -17, 0, -9, -10, -17, -24, -12], ink, { opacity: 0.8 }),
    teeth: fangs,
  },
  bigfist: {
    color: orange,
    body: DOME,
    back: feelers(red),
    marks: rect(0, -16, 70, 7, 0, red[1]),
    front: mirrored(
      rect(29, 30, 17, 8, 2, snow, edge),
      path(form.rect(30, 13, 26, 29, 12) + form.circle(18, 19, 6), red, edge),
      line('M20 13Q26 14 25 22', ink, 2.2),
      shine(33, 4, 6, 2.5, 15),
    ),
  },
};

export default each(FORMS, (alien, kind) => {
  const name = `pwr_alien_${kind}`;
  const lit = [blur(3, silhouette(alien.color[0], 5, drawAlien(alien))), silhouette(white, 0, drawAlien(alien))];
  return {
    ...each({ '': standing(alien), ...movingPoses(alien) }, (drawing, suffix) => ({
      [name + suffix]: sprite(SIZE, SIZE, drawing),
    })),
    [`${name}_glow`]: sprite(120, 120, lit, { res: 1 }),
  };
});
