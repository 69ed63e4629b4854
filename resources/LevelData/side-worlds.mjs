// The daily planet and the colour planet. Both scale their robots to the player; here the par only sets rewards.

import {
  RARITY,
  bigSparks,
  boltSparks,
  card,
  dna,
  dnaSets,
  gems,
  gold,
  sparks,
  spirit,
  supremeSparks,
} from '../../tools/levels/rewards.mjs';

// The rewards of a day's two visits, Sunday first. The second visit is against the clock.
const weekOfRewards = (grade) => ({
  firstRewards: [
    gems(2 + grade),
    gold(800 * grade),
    sparks(10 * grade),
    dna(1 + grade),
    spirit(15 * grade),
    sparks(8 * grade, grade),
    gold(1000 * grade),
  ].map((item) => [item]),
  secondRewards: [
    card(grade > 2 ? RARITY.EPIC : RARITY.RARE),
    dnaSets(grade),
    gems(3 + grade),
    bigSparks(grade),
    supremeSparks(grade),
    boltSparks(grade),
    dnaSets(grade),
  ].map((item) => [gold(300 * grade), item]),
});

// The common robot has `firstHp` at player level 1, and gains `hpPerPlayerLevel` times each level reached.
const daily = { firstHp: 10, attackPerHp: 0.17, staminaPercent: 15 };

export const DAILY_WORLD = [
  {
    ...daily,
    ...weekOfRewards(1),
    playerLevels: [1, 9],
    hpPerPlayerLevel: 0.25,
    par: 16,
    turns: 22,
    waveSizes: [2, 3, 3],
    features: ['bouncingStones'],
    robots: ['Scout', 'Flamer', 'Dasher', 'Puncher'],
  },
  {
    ...daily,
    ...weekOfRewards(2),
    playerLevels: [10, 19],
    hpPerPlayerLevel: 0.24,
    par: 45,
    turns: 26,
    waveSizes: [3, 3, 4],
    features: ['portals', 'dynamite'],
    robots: ['Scout', 'Sander', 'Driller', 'Jumper', 'Freezer', 'Mender'],
  },
  {
    ...daily,
    ...weekOfRewards(3),
    playerLevels: [20, 34],
    hpPerPlayerLevel: 0.19,
    par: 110,
    turns: 30,
    waveSizes: [3, 4, 4],
    features: ['wallPortals', 'hoverArrows'],
    robots: ['Sealer', 'Bulwark', 'Poisoner', 'Thornback', 'Trapper', 'Knight'],
  },
  {
    ...daily,
    ...weekOfRewards(4),
    playerLevels: [35, 50],
    hpPerPlayerLevel: 0.17,
    par: 220,
    turns: 34,
    waveSizes: [4, 4, 5],
    features: ['jumpers', 'dynamite'],
    robots: ['Flamer', 'Defuser', 'Jammer', 'Battery', 'Reviver', 'Dasher'],
  },
];

// Crowds of robots that fall to one hit, for long combos.
export const COLOR_WORLD = {
  par: 30,
  stamina: 10,
  attackPerHp: 0.1,
  features: ['bouncingStones', 'portals'],
  waves: [
    ['Grunt', 'Grunt', 'Grunt', 'Grunt', 'Scout'],
    ['Grunt', 'Grunt', 'Grunt', 'Grunt', 'Scout', 'Scout'],
    ['Grunt', 'Grunt', 'Grunt', 'Grunt', 'Grunt', 'Scout', 'Scout'],
  ],
};
