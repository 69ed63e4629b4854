// The aliens at the size of the menus.
import { each, pad, scale, sprite } from '../lib/index.mjs';
import { drawAlien, JUMP_PEAK, jumpClip, SIZE } from '../units/anatomy.mjs';
import { ALIENS } from '../units/roster.mjs';

const BIG = 240;
const HANG_FRAMES = 18;
const [LEVEL_UP, REFRESH_LABELS] = [1, 2];

// At this resolution five portraits fit across an atlas page.
const portrait = (alien, mood) => sprite(BIG, BIG, scale(BIG / SIZE, drawAlien(alien, { mood })), { res: 1.68 });

export default each(ALIENS, (alien, i) => {
  const name = `alien_${pad(i + 1)}`;
  return {
    [`big_${name}`]: portrait(alien),
    ...jumpClip(`${name}/upgrade_anim`, {
      calm: portrait(alien),
      happy: portrait(alien, 'happy'),
      height: 60,
      hang: HANG_FRAMES,
      events: { [JUMP_PEAK]: LEVEL_UP, [JUMP_PEAK + HANG_FRAMES + 5]: REFRESH_LABELS },
    }),
  };
});
