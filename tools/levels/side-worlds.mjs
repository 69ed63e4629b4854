// The levels outside the campaign: the daily planet, the colour planet and the events.

import { randomBoard } from './boards.mjs';
import { diceFor } from './dice.mjs';
import { drawWave, monster, robotNamed, speedTurns, waveFields } from './waves.mjs';

const LEVEL_TYPE = { DAILY: 1, COLOR: 2, EVENT: 4 };
const EVENT_TYPE = { CHRISTMAS: 0, CNY: 1, HALLOWEEN: 2 };
const COMMON_ROBOT = 'Grunt';

// These worlds scale robots to the player in play, from whole numbers: an m_hp of 8 is one hit. An eighth is exact in
// single precision.
const HP_STEPS_PER_HIT = 8;

const relativeMonster = (name, par) => ({
  ...monster(name, par),
  m_hp: Math.round(robotNamed(name).hits * HP_STEPS_PER_HIT),
});

/** Each wave is one common robot, from which the others scale, and robots that the day's seed draws from the roster. */
export function dailyLevel(band) {
  const [from, to] = band.playerLevels;
  const name = `DAILY/${from}-${to}`;
  const anchor = { ...monster(COMMON_ROBOT, band.par), m_hp: band.firstHp };
  const group = band.robots.map((robot) => ({ ...relativeMonster(robot, band.par), m_groupIndex: 0 }));
  const waves = band.waveSizes.map(() => [anchor, ...group]);
  return {
    m_name: name,
    m_displayName: 'Daily Raid',
    m_levelType: LEVEL_TYPE.DAILY,
    m_fromLevel: from,
    m_toLevel: to,
    m_staminaCost: band.staminaPercent,
    m_exp: band.par * 4,
    m_levelTurns: band.turns,
    m_maxGoldValue: band.par * 2,
    m_hpMultiplier1: band.hpPerPlayerLevel,
    m_hpMultiplier2: 1 / HP_STEPS_PER_HIT,
    m_atkMultiplier1: band.attackPerHp,
    m_daily1RewardLists: band.firstRewards,
    m_daily2RewardLists: band.secondRewards,
    ...waveFields(waves),
    m_groupCountLists: band.waveSizes.map((size) => [size - 1]),
    ...randomBoard(band.features, waves.length, diceFor(name)),
  };
}

export function colorLevel(plan) {
  const waves = plan.waves.map((wave) =>
    wave.map((robot) => ({ ...relativeMonster(robot, plan.par), m_atk: 1, m_lootName: 'color' })),
  );
  return {
    m_name: 'COLOR',
    m_displayName: 'Spark Hunt',
    m_levelType: LEVEL_TYPE.COLOR,
    m_staminaCost: plan.stamina,
    m_exp: plan.par * 3,
    m_baseGoldValue: plan.par,
    m_hpMultiplier1: 1 / HP_STEPS_PER_HIT,
    m_atkMultiplier1: plan.attackPerHp,
    ...waveFields(waves),
    ...randomBoard(plan.features, waves.length, diceFor('COLOR')),
  };
}

export function eventLevel(event, index) {
  const { title, par, tickets, stamina, waveSizes, boss, reward } = event.levels[index];
  const name = `EVENT/${event.id}/${index + 1}`;
  const dice = diceFor(name);
  const waves = waveSizes.map((size, wave) => {
    const leaders = boss && wave === waveSizes.length - 1 ? [boss] : [];
    return drawWave(size, leaders, event.robots, dice).map((robot) => monster(robot, par));
  });
  return {
    m_name: name,
    m_displayName: title,
    m_levelType: LEVEL_TYPE.EVENT,
    m_levelIndex: index,
    m_staminaCost: stamina,
    m_exp: par * 2,
    m_ticketPoint: tickets,
    m_baseGoldValue: par,
    m_levelTurns: speedTurns(waves, par),
    m_rewardItem: reward,
    ...waveFields(waves),
    ...randomBoard(event.features, waves.length, dice),
  };
}

export const eventRecord = (event) => ({
  m_eventType: EVENT_TYPE[event.type],
  m_dayColors: event.colors,
  m_bundleIdList: event.colors.map(() => `event_${event.id}`),
  m_promoIdList: event.colors.map(() => `promo_${event.id}`),
  m_ticketReqList: event.boxes.map((box) => box.tickets),
  m_rewardLists: event.boxes.map((box) => box.items),
  m_eventBoxRewardList: event.surprises.map(({ weight, item, amount: [m_minValue, m_maxValue] }) => ({
    m_totalCount: weight,
    m_rewardItem: item,
    m_minValue,
    m_maxValue,
  })),
  m_totalEventBoxRewardCount: event.surprises.reduce((total, { weight }) => total + weight, 0),
});
