// The aliens as they appear on the board and on the planets.
import { blur, each, pad, silhouette, sprite, yellow } from '../lib/index.mjs';
import { drawAlien, drawEyes, jumpClip, knockedOut, movingPoses, SIZE, standing } from './anatomy.mjs';
import { ALIENS } from './roster.mjs';

const piece = (drawing) => sprite(SIZE, SIZE, drawing);
const halo = (drawing) => [blur(3, silhouette(yellow[1], 5, drawing)), silhouette('#fffbe0', 3, drawing)];

export default each(ALIENS, (alien, i) => {
  const name = `alien_${pad(i + 1)}`;
  return {
    [name]: piece(standing(alien)),
    ...each(movingPoses(alien), (drawing, suffix) => ({ [name + suffix]: piece(drawing) })),
    [`${name}_die`]: piece(knockedOut(alien)),
    [`highlight_${name}`]: sprite(120, 120, halo(drawAlien(alien)), { res: 1 }),
    [`HL_eye_${name}`]: sprite(72, 64, drawEyes(alien, 'starry')),
    ...jumpClip(`${name}/planet_anim`, {
      calm: piece(standing(alien)),
      happy: piece(drawAlien(alien, { mood: 'happy' })),
      height: 44,
    }),
  };
});
