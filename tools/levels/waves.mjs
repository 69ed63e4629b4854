// The robots of a level. Their strength follows from the level's par: the melee damage expected of a player who has got
// this far.

import { readFileSync } from 'node:fs';
import { BUILDS, STANDARD_BUILDS } from '../../resources/LevelData/robots.mjs';

const MONSTER_TABLE = JSON.parse(
  readFileSync(new URL('../../resources/GameData/monster.json', import.meta.url), 'utf8'),
);
const RANKS = ['basic', 'elite', 'boss', 'spawner'];

// Every robot shoots every turn, so a shot is a small share of the HP that goes with the par.
const HP_PER_PAR = 8.5;
const SHOT_SHARE_OF_HP = 0.016;

// The par from which robots drop the second and the third grade of loot.
const LOOT_GRADE_PARS = [45, 110];

// What a player needs on average: to land a hit, and to settle into a new wave.
const TURNS_PER_HIT = 1.3;
const TURNS_PER_WAVE = 1;

/** A robot's row in the monster table, with its build. */
export function robotNamed(name) {
  const row = MONSTER_TABLE.find((candidate) => candidate.m_name === name);
  const rank = RANKS[row?.m_monsterType];
  if (!rank) throw new Error(`The monster table has no robot "${name}" that a level can use`);
  return { index: row.m_monsterIndex, rank, ...STANDARD_BUILDS[rank], ...BUILDS[name] };
}

/** One robot of a wave. The pressure raises its HP and attack above what the par alone would give. */
export function monster(name, par, pressure = 1) {
  const { index, rank, hits, shot, charge } = robotNamed(name);
  const lootGrade = 1 + LOOT_GRADE_PARS.filter((threshold) => par >= threshold).length;
  return {
    m_monsterIndex: index,
    m_hp: Math.round(par * pressure * hits),
    m_atk: Math.max(1, Math.round(par * pressure * HP_PER_PAR * SHOT_SHARE_OF_HP * shot)),
    m_activePowerTurnRange: { x: charge[0], y: charge[1] },
    m_lootName: rank === 'spawner' ? '' : `${rank}_${lootGrade}`,
  };
}

/** A wave of that size: the leaders, then robots of the roster, with at most one elite among those. */
export function drawWave(size, leaders, roster, dice) {
  const isElite = (name) => robotNamed(name).rank === 'elite';
  const wave = [...leaders];
  while (wave.length < size) {
    const candidates = wave.some(isElite) ? roster.filter((name) => !isElite(name)) : roster;
    wave.push(...dice.some(candidates, 1));
  }
  return wave;
}

export const waveFields = (waves) => ({
  m_totalWaves: waves.length,
  m_monsterLists: waves,
  m_groupCountLists: waves.map(() => []),
});

/** The turns within which a win earns the speed reward. */
export function speedTurns(waves, par, pressure = 1) {
  const hits = waves.flat().reduce((total, robot) => total + Math.max(1, robot.m_hp / (par * pressure)), 0);
  return Math.ceil(hits * TURNS_PER_HIT + waves.length * TURNS_PER_WAVE);
}
