// The seven zones. Every fifth level ends with the next of the zone's bosses.
//   par:        the melee damage expected of the player at the first and the last level of each track
//   pressure:   a factor on the robots' HP and attack, to keep up with the player's growing hand of powers
//   robots:     those present from the first level; the first of them appears in every level
//   features:   the board features present from the first level
//   introduces: by level number, the one new robot or feature that the level brings in
//   veterans:   robots that join on the hard and extreme tracks
//   sieges:     by level number on the normal track, the spawners that the player has to outlast, and for how many turns

import { MEADOW_TUTORIALS, TRAINING_TUTORIALS } from './tutorials.mjs';

const training = {
  levels: 7,
  stamina: 2,
  waveSize: 2,
  par: { NORMAL: [8, 11] },
  pressure: 1,
  robots: ['Grunt', 'Scout'],
  features: [],
  introduces: { 7: { robot: 'Heavy' } },
  tutorials: TRAINING_TUTORIALS,
};

const meadow = {
  levels: 20,
  stamina: 3,
  waveSize: 3,
  par: { NORMAL: [11, 20], HARD: [30, 45], EXTREME: [70, 95] },
  pressure: 1,
  robots: ['Grunt', 'Scout'],
  features: [],
  introduces: {
    2: { robot: 'Flamer' },
    3: { robot: 'Gunner' },
    6: { feature: 'bouncingStones' },
    8: { robot: 'Dasher' },
    11: { feature: 'portals' },
    13: { robot: 'Puncher' },
    16: { robot: 'Mender' },
    18: { robot: 'Heavy' },
  },
  veterans: ['Knight', 'Cutter'],
  bosses: ['Warden', 'Warden', 'Stomper', 'Stomper'],
  tutorials: MEADOW_TUTORIALS,
};

const desert = {
  levels: 20,
  stamina: 4,
  waveSize: 3,
  par: { NORMAL: [20, 33], HARD: [48, 68], EXTREME: [100, 130] },
  pressure: 1.05,
  robots: ['Grunt', 'Gunner'],
  features: ['bouncingStones'],
  introduces: {
    1: { robot: 'Sander' },
    3: { feature: 'dynamite' },
    6: { robot: 'Driller' },
    8: { robot: 'Hauler' },
    11: { feature: 'wallPortals' },
    13: { robot: 'Shifter' },
    16: { robot: 'Thornback' },
    18: { robot: 'Jumper' },
  },
  veterans: ['Heavy', 'Rocketeer'],
  sieges: { 19: { spawners: ['Factory'], turns: 10 } },
  bosses: ['Warden', 'Pyramid', 'Stomper', 'Pyramid'],
};

const ice = {
  levels: 20,
  stamina: 5,
  waveSize: 3,
  par: { NORMAL: [33, 52], HARD: [72, 98], EXTREME: [135, 170] },
  pressure: 1.1,
  robots: ['Grunt', 'Dasher'],
  features: ['portals'],
  introduces: {
    1: { robot: 'Freezer' },
    3: { feature: 'hoverArrows' },
    6: { robot: 'Sealer' },
    8: { robot: 'Bulwark' },
    11: { feature: 'jumpers' },
    13: { robot: 'Reflector' },
    16: { robot: 'Knight' },
    18: { robot: 'Defuser' },
  },
  veterans: ['Amplifier', 'Brute'],
  bosses: ['Stomper', 'Glacier', 'Warden', 'Glacier'],
};

const swamp = {
  levels: 20,
  stamina: 6,
  waveSize: 3,
  par: { NORMAL: [54, 80], HARD: [104, 135], EXTREME: [175, 215] },
  pressure: 1.15,
  robots: ['Grunt', 'Mender', 'Thornback'],
  features: ['jumpers', 'bouncingStones'],
  introduces: {
    1: { robot: 'Poisoner' },
    3: { robot: 'Siphon' },
    6: { feature: 'mimics' },
    8: { robot: 'Thief' },
    12: { robot: 'Trapper' },
    16: { robot: 'Reviver' },
  },
  veterans: ['Absorber', 'Builder'],
  bosses: ['Pyramid', 'Borer', 'Stomper', 'Borer'],
};

const lava = {
  levels: 20,
  stamina: 7,
  waveSize: 4,
  par: { NORMAL: [78, 110], HARD: [138, 175], EXTREME: [220, 265] },
  pressure: 1.15,
  robots: ['Grunt', 'Flamer', 'Jumper'],
  features: ['dynamite', 'wallPortals', 'hoverArrows'],
  introduces: {
    1: { robot: 'Magma Crab' },
    4: { robot: 'Amplifier' },
    7: { robot: 'Absorber' },
    11: { robot: 'Rocketeer' },
    16: { robot: 'Brute' },
  },
  veterans: ['Reviver', 'Hauler'],
  bosses: ['Stomper', 'Furnace', 'Arsenal', 'Furnace'],
};

const robotWorld = {
  levels: 20,
  stamina: 8,
  waveSize: 4,
  par: { NORMAL: [112, 150], HARD: [180, 225], EXTREME: [270, 330] },
  pressure: 1.2,
  robots: ['Grunt', 'Gunner', 'Defuser', 'Trapper'],
  features: ['portals', 'wallPortals', 'mimics', 'dynamite', 'hoverArrows'],
  introduces: {
    1: { robot: 'Battery' },
    4: { robot: 'Jammer' },
    8: { robot: 'Builder' },
    13: { robot: 'Cutter' },
  },
  veterans: ['Rocketeer', 'Knight', 'Reviver'],
  sieges: { 19: { spawners: ['Factory', 'Hive'], turns: 12 } },
  bosses: ['Arsenal', 'Glacier', 'Furnace', 'Overlord'],
};

export const ZONES = [training, meadow, desert, ice, swamp, lava, robotWorld];
