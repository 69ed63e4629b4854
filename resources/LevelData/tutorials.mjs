// The levels that teach, by level number. A new player's alien deals 10 by ramming, 5 per weapon and 4 more per arrow.
//
// Board pictures are seen as on screen, so the bottom-left cell is [0, 0]:
//   A alien   1-9 the robot with that tag (a boss's bottom-left cell)   . floor   # stone
//   ^ > v < arrows   w weapon   p potion   c crystal   $ gold
// `refill` gives the tiles that slide in, in order. `walls` gives each side's seven bounce counts.

import { CARD_STAT, COLOR, RARITY, card, gems, gold, sparks } from '../../tools/levels/rewards.mjs';

const THUNDER_STRIKE = 0;
const FIRST_AID = 3;

// Swipe right to ram the robot, then up through two at once.
const ramming = {
  board: `
    . . . . . . .
    . . $ . . . .
    . . . . . . .
    . A . $ . 1 .
    . . . . . . .
    . . . . $ . .
    . . . . . . .`,
  refill: '.....$......',
  waves: [
    [{ robot: 'Grunt', hp: 10, attack: 1, tag: 1 }],
    [
      { robot: 'Grunt', hp: 10, attack: 1, tag: 2, at: [6, 4] },
      { robot: 'Grunt', hp: 10, attack: 1, tag: 3, at: [6, 5] },
    ],
  ],
  turns: 8,
  reward: gold(200),
};

// Swipe right and ride the arrow up; then tap the top arrow once to turn it down, and swipe left.
const arrows = {
  board: `
    . > . . . . .
    . . . . 1 . .
    . . . . . . v
    . . . . $ . .
    . . . . . . .
    . A . . ^ . .
    . . . . . . .`,
  refill: '....+...$...+..',
  waves: [[{ robot: 'Grunt', hp: 14, attack: 2, tag: 1 }], [{ robot: 'Grunt', hp: 14, attack: 2, tag: 2, at: [1, 3] }]],
  turns: 8,
  reward: gems(5),
};

// Swipe right over two weapons; then up, over a potion and a third weapon.
const weaponsAndPotions = {
  board: `
    . . . . . . .
    . 1 . . . . w
    . . . . 2 . p
    . . . . . . .
    . . p . . . .
    A . w . w . .
    . . . . . w .`,
  refill: '..w..p.+..w..$.',
  waves: [
    [
      { robot: 'Scout', hp: 5, attack: 12, tag: 1 },
      { robot: 'Grunt', hp: 10, attack: 2, tag: 2 },
    ],
    [
      { robot: 'Scout', hp: 5, attack: 2, tag: 3 },
      { robot: 'Grunt', hp: 10, attack: 2, tag: 4 },
    ],
  ],
  turns: 12,
  reward: sparks(5),
};

// Swipe right: the wall bounces the alien back into the robot behind it. Stones stop a slide and hide treasure.
const wallsAndStones = {
  board: `
    . . . # . . .
    . w . . . # .
    . . v . . . p
    . . . 1 A . .
    . # . . . ^ .
    . . . # . . w
    p . . . . . .`,
  walls: { right: '...4...', up: '.2...3.', left: '..3....', down: '....2..' },
  refill: '..#.w..+..p.#.w.+$',
  waves: [
    [{ robot: 'Grunt', hp: 10, attack: 2, tag: 1 }],
    [
      { robot: 'Grunt', hp: 10, attack: 2, tag: 2 },
      { robot: 'Scout', hp: 5, attack: 2, tag: 3 },
    ],
  ],
  turns: 12,
  reward: gold(400),
};

// Swipe right over the crystal; four arrows add up to a heavy hit. The reward is the first card.
const firstBoss = {
  board: `
    . . w . . p .
    . . . . . . w
    . 1 . . < . .
    . . . . . . #
    w . . > ^ . .
    . A c ^ . . p
    . . . . w . c`,
  walls: { up: '...2...', right: '.3...2.', down: '..2....', left: '....3..' },
  refill: '..w.+.c..w+p.#..+$',
  waves: [[{ robot: 'Heavy', hp: 22, attack: 2, tag: 1 }], [{ robot: 'Warden', hp: 30, attack: 3, tag: 2 }]],
  turns: 16,
  reward: card(RARITY.COMMON, { color: COLOR.RED, power: THUNDER_STRIKE, stat: CARD_STAT.MELEE, value: 3 }),
};

// The new card strikes the walled-in robot.
const firstPower = {
  board: `
    . . . . . # 1
    . w . v . # #
    . . . . . . .
    c . . A . 2 .
    . . . . . . p
    . ^ . . c . .
    . . . w . . .`,
  walls: { up: '.2.....', right: '..3....', down: '...2...', left: '.....3.' },
  refill: '..c.+.w..p+.#.w.c$',
  waves: [
    [
      { robot: 'Grunt', hp: 12, attack: 2, tag: 1 },
      { robot: 'Grunt', hp: 10, attack: 2, tag: 2 },
    ],
    [
      { robot: 'Grunt', hp: 10, attack: 2, tag: 3 },
      { robot: 'Scout', hp: 6, attack: 1, tag: 4 },
      { robot: 'Scout', hp: 6, attack: 1, tag: 5 },
    ],
  ],
  turns: 12,
  reward: sparks(10),
};

// A robot with a power of its own, worth a long press; crystals pay for more strikes.
const robotPowers = {
  board: `
    . . w . . . .
    . . . . 1 . #
    . v . . . . .
    p . . . . . w
    . . # . . . .
    . A c c ^ . .
    . . . . . p .`,
  walls: { up: '....2..', right: '...3...', down: '.2.....', left: '....3..' },
  refill: '..c.+.w..p+.#.w.c$',
  waves: [
    [{ robot: 'Flamer', hp: 16, attack: 2, tag: 1 }],
    [
      { robot: 'Flamer', hp: 14, attack: 2, tag: 2 },
      { robot: 'Grunt', hp: 10, attack: 2, tag: 3 },
      { robot: 'Scout', hp: 6, attack: 1, tag: 4 },
    ],
  ],
  turns: 14,
  reward: gold(500),
};

// A boss from the first turn. The reward fills the second power slot.
const bossFight = {
  board: `
    . w . . . . p
    v . . . . . .
    . . . . 1 . w
    . . > . . . .
    c . . # . . <
    A . ^ . w . .
    . p . . . c .`,
  walls: { up: '..3..2.', right: '.2...4.', down: '...3...', left: '..2..3.' },
  refill: '..w.+.c..p+.#.w.+$',
  waves: [
    [
      { robot: 'Warden', hp: 70, attack: 4, tag: 1 },
      { robot: 'Scout', hp: 6, attack: 1, tag: 2, at: [2, 5] },
    ],
  ],
  turns: 14,
  reward: card(RARITY.RARE, { color: COLOR.GREEN, power: FIRST_AID, stat: CARD_STAT.HP, value: 30 }),
};

export const TRAINING_TUTORIALS = { 1: ramming, 2: arrows, 3: weaponsAndPotions, 4: wallsAndStones, 5: firstBoss };
export const MEADOW_TUTORIALS = { 1: firstPower, 2: robotPowers, 5: bossFight };
