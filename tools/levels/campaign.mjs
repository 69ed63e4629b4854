// One level of a zone, from the zone's plan.

import { findRobotCell, presetBoard, randomBoard } from './boards.mjs';
import { diceFor } from './dice.mjs';
import { RARITY, boltSparks, card, dna, gems, gold, sparks, spirit, supremeSparks } from './rewards.mjs';
import { drawWave, monster, speedTurns, waveFields } from './waves.mjs';

const SURVIVE_LEVEL_TYPE = 3;
const BOSS_EVERY = 5;
const EXP_PER_PAR = 3;
const BOSS_EXP_FACTOR = 1.5;
const ROBOT_KINDS_PER_LEVEL = 4;
const FEATURES_PER_LEVEL = 2;
const EXTRA_PRESSURE = { NORMAL: 0, HARD: 0.3, EXTREME: 0.45 };

const isBossLevel = (number) => number % BOSS_EVERY === 0;

/** The par rises evenly from the first level of a track to its last. */
function parOf(zone, { difficulty, index }) {
  const [first, last] = zone.par[difficulty];
  return Math.round(first + ((last - first) * index) / (zone.levels - 1));
}

/** What the player has met by this level. The harder tracks come after the whole normal one, and add the veterans. */
function knownThings(zone, { rank, index }) {
  const met = Object.entries(zone.introduces).filter(([number]) => rank > 0 || number <= index + 1);
  const metOfKind = (kind) => met.map(([, thing]) => thing[kind]).filter(Boolean);
  return {
    robots: [...zone.robots, ...metOfKind('robot'), ...(rank > 0 ? zone.veterans : [])],
    features: [...zone.features, ...metOfKind('feature')],
    novelty: (rank === 0 && zone.introduces[index + 1]) || {},
  };
}

function waveSizes(zone, { rank, index }) {
  const isLate = index >= zone.levels / 2;
  const size = zone.waveSize + Math.min(rank, 1);
  const sizes = isLate || rank === 2 ? [size, size, size + 1] : [size - 1, size, size];
  return isBossLevel(index + 1) ? [size, size, size - 1] : sizes;
}

function drawnLevel(zone, place, par) {
  const dice = diceFor(place.name);
  const number = place.index + 1;
  const { robots, features, novelty } = knownThings(zone, place);
  const pressure = zone.pressure + EXTRA_PRESSURE[place.difficulty];

  // A new robot leads every wave among familiar ones; a new feature has the board to itself.
  const roster = novelty.robot ? zone.robots : [zone.robots[0], ...dice.some(robots, ROBOT_KINDS_PER_LEVEL - 1)];
  const shownFeatures = novelty.feature ? [novelty.feature] : dice.some(features, dice.between(1, FEATURES_PER_LEVEL));

  const waves = waveSizes(zone, place).map((size, wave, sizes) => {
    const isBossWave = isBossLevel(number) && wave === sizes.length - 1;
    const leader = isBossWave ? zone.bosses[number / BOSS_EVERY - 1] : novelty.robot;
    return drawWave(size, leader ? [leader] : [], roster, dice).map((name) => monster(name, par, pressure));
  });
  return {
    m_levelTurns: speedTurns(waves, par, pressure),
    ...waveFields(waves),
    ...randomBoard(shownFeatures, waves.length, dice),
  };
}

/** Spawners cannot be destroyed, so the level is one wave, is won when its turns run out, and has no speed reward. */
function siegeLevel(zone, place, par, { spawners, turns }) {
  const dice = diceFor(place.name);
  const { robots, features } = knownThings(zone, place);
  const wave = drawWave(zone.waveSize + 1, spawners, robots, dice).map((name) => monster(name, par, zone.pressure));
  return {
    m_levelType: SURVIVE_LEVEL_TYPE,
    m_levelTurns: turns,
    m_rewardItem: undefined,
    ...waveFields([wave]),
    ...randomBoard(dice.some(features, 1), 1, dice),
  };
}

function handWrittenLevel(plan, par) {
  const waves = plan.waves.map((wave) =>
    wave.map(({ robot, hp, attack, tag, at = findRobotCell(plan.board, tag) }) => ({
      ...monster(robot, par),
      m_hp: hp,
      m_atk: attack,
      m_tag: tag,
      m_startX: at?.[0],
      m_startY: at?.[1],
    })),
  );
  return {
    m_levelTurns: plan.turns,
    ...(plan.reward && { m_rewardItem: plan.reward }),
    ...waveFields(waves),
    ...presetBoard(plan, waves.length),
  };
}

function speedReward({ rank, index }, par) {
  const number = index + 1;
  if (number % 20 === 0) return card(rank === 2 ? RARITY.LEGENDARY : RARITY.EPIC);
  if (number % 10 === 0) return card(rank === 0 ? RARITY.RARE : RARITY.EPIC);
  if (isBossLevel(number)) return [card(RARITY.COMMON), boltSparks(1), supremeSparks(2)][rank];
  const rotation = [
    gold(par * 20),
    sparks(6 + Math.round(par / 6), Math.floor(par / 40)),
    gems(2 + rank),
    dna(1 + rank),
    gold(par * 25),
    spirit(15 + 10 * rank),
    card(rank === 0 ? RARITY.COMMON : RARITY.RARE),
    dna(2 + rank),
  ];
  return rotation[(index - Math.floor(index / BOSS_EVERY)) % rotation.length];
}

function fight(zone, place, par) {
  const special = (plans) => (place.rank === 0 ? plans?.[place.index + 1] : undefined);
  const [tutorial, siege] = [special(zone.tutorials), special(zone.sieges)];
  if (tutorial) return handWrittenLevel(tutorial, par);
  return siege ? siegeLevel(zone, place, par, siege) : drawnLevel(zone, place, par);
}

/** `place` is the level's name, its difficulty by name and by rank, and its index. */
export function campaignLevel(zone, place) {
  const number = place.index + 1;
  const par = parOf(zone, place);
  return {
    m_name: place.name,
    m_displayName: `Level ${number}`,
    m_levelIndex: place.index,
    m_staminaCost: zone.stamina + 2 * place.rank + (isBossLevel(number) ? 1 : 0),
    m_exp: Math.round(par * EXP_PER_PAR * (isBossLevel(number) ? BOSS_EXP_FACTOR : 1)),
    m_baseGoldValue: par,
    m_rewardItem: speedReward(place, par),
    ...fight(zone, place, par),
  };
}
