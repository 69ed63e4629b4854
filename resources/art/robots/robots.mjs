// Every robot's frames, and the states that all robots share.
import {
  animation,
  darken,
  each,
  glow,
  icons,
  ink,
  line,
  mirrored,
  ngon,
  orange,
  pad,
  path,
  pink,
  place,
  poly,
  posed,
  scale,
  shadow,
  slate,
  snow,
  sparkle,
  sprite,
  teal,
  white,
} from '../lib/index.mjs';
import {
  alarmedEyes,
  chamfered,
  edge,
  facingPoses,
  fine,
  GROUND,
  iron,
  rivets,
  SIZE,
  standing,
  strut,
  symmetric,
} from './anatomy.mjs';
import { ROBOTS } from './roster.mjs';

const piece = (cells, drawing, options) => sprite(SIZE * cells, SIZE * cells, scale(cells, drawing), options);

function framesOf(robot, row) {
  const name = `robot_${pad(row)}`;
  const { cells } = robot;
  const still = piece(cells, standing(robot));
  const throb = (t) => {
    const swell = 0.04 * Math.sin(2 * Math.PI * t);
    return posed(still, { stretch: [1 - swell, 1 + swell], ground: GROUND * cells });
  };
  return {
    [name]: still,
    [`${name}_eye`]: piece(cells, alarmedEyes(robot), { res: 1 }),
    ...each(facingPoses(robot), (drawing, suffix) => ({
      [name + suffix]: piece(cells, drawing, { res: cells > 1 ? 1.5 : 2 }),
    })),
    ...animation(`${name}/idle_anim`, 8, throb),
  };
}

const titanium = standing({
  accent: teal,
  metal: ['#ffffff', '#8d9cc9'],
  hull: symmetric(14, -35, 33, -17, 33, 17, 22, 31),
  visor: [-4, 40, 8],
  eyes: 'slit',
  grille: null,
  back: mirrored(poly([30, -12, 41, -6, 41, 10, 30, 16], iron, edge)),
  marks: [
    line('M-14-35V-14H14V-35M-33-17L-14-14M33-17L14-14M-33 17L-12 8H12L33 17M0 8V31', ink, 1.6, { opacity: 0.5 }),
    rivets(25, -9, 6),
    rivets(12, 24),
    line('M-26 22L16-32', white, 7, { opacity: 0.4 }),
  ],
  front: sparkle(-22, -27, 10),
});

const lifeCore = [
  shadow(0, 32, 30, 6),
  mirrored(poly([14, 30, 24, 14, 36, 22, 34, 31], iron, edge), strut('M10 24L19 2L13-14', 3)),
  path(chamfered(20, 31, 17, 3), slate, edge),
  glow(0, -2, 32, pink, 0.9),
  ngon(0, -2, 17, 6, darken(pink, 0.5), edge),
  place(0, -2, 0.42, icons.heart(pink)),
];

const blocker = [
  poly([25, -22, 37, -27, 44, -14, 44, 14, 37, 27, 25, 22, 30, 0], orange, edge),
  ngon(37, 0, 4.5, 6, snow, fine),
];

export default {
  ...each(ROBOTS, framesOf),
  robot_titanium_bold: piece(1, titanium),
  robot_b_titanium_bold: piece(2, titanium),
  robot_lifecore: piece(1, lifeCore),
  robot_defusermega_part_left: piece(1, scale([-1, 1], blocker)),
  robot_defusermega_part_right: piece(1, blocker),
};
