// What a lent card may be: the card text that the game writes, "header;stats;imbues[;runes]", with every number within
// what the game's tables allow, the same ranges that the game checks when it reads a card. Every fellow member's game
// reads a lent card, so nothing else is lent.

import { CARD_LINE } from '../../database/columnKinds.mjs';

// The sizes of the game's enumerations of card colours, rarities, states, stat types and supreme sparks.
const COLORS = 5;
const RARITIES = 4;
const STATES = 5;
const STAT_TYPES = 14;
const SPARK_TYPES = 7;
const RUNE_SLOTS = 3;
const VOID_POWER = -1;
// The game's own ceiling on a card's values; a stat's, a passive's and a rune's lie lower, in the tables.
const LARGEST_VALUE = 1_000_000;
// The stats that grow as a card levels up, by type, as the table of increments names what each level adds to them.
const INCREMENTS = ['HPIncrement', 'EnergyIncrement', 'AttackIncrement', 'WeaponIncrement', 'ArrowIncrement'];

const WHOLE = /^-?\d{1,7}$/;
const isBetween = (value, lowest, highest) => value >= lowest && value <= highest;
const numbers = (part) => (part.split(',').every((piece) => WHOLE.test(piece)) ? part.split(',').map(Number) : []);

/**
 * The most that each stat of a card reaches, by rarity, level and stat type: the most its first roll gives, and the
 * most that each level-up before that level adds to a stat that grows.
 */
function statCeilings(balance) {
  return (balance?.m_cardBase ?? []).map((bases, rarity) => {
    const byLevel = [bases.map((base) => base.m_max)];
    for (const step of balance.m_cardIncrements?.[rarity] ?? []) {
      byLevel.push(byLevel.at(-1).map((most, type) => most + (step[INCREMENTS[type]]?.m_max ?? 0)));
    }
    return byLevel;
  });
}

/**
 * The supreme sparks that a card takes, by its level counted from 0: the table's first count, and its step more at
 * each level of the table's steps that the card has reached, and at the top level.
 */
function imbueCeilings(balance) {
  const levels = balance?.m_maxCardUpgrade ?? 0;
  const steps = [...(balance?.m_imbueStepLevels ?? []), levels];
  return Array.from(
    { length: levels },
    (_, index) =>
      (balance?.m_defaultImbueCount ?? 0) +
      (balance?.m_imbueIncrementPerEvolve ?? 0) * steps.filter((step) => index + 1 >= step).length,
  );
}

/** The limits that come from the tables: `{ powers: Set, levels, passives, stats, imbues, runes }`. */
export async function cardLimits(db) {
  const table = async (FileName) => JSON.parse((await db.first('GameData', { FileName }))?.Data ?? 'null');
  const [balance, passives, powers] = await Promise.all(
    ['card_balance', 'card_passive', 'power_player'].map((name) => table(name)),
  );
  return {
    levels: balance?.m_maxCardUpgrade ?? 0,
    // Each passive's ranges of values, one for each band of player levels.
    passives: (passives?.m_passiveList ?? []).map((passive) => passive.m_values ?? []),
    powers: new Set((powers ?? []).map((power) => power.m_powerInfo?.m_powerIndex)),
    stats: statCeilings(balance),
    // The supreme sparks that a card takes, all together, by its level.
    imbues: imbueCeilings(balance),
    // A rune's percentages, by how many stats it leads and the place of each among them.
    runes: [[balance?.m_runeOneStatRange], balance?.m_runeTwoStatRanges ?? [], balance?.m_runeThreeStatRanges ?? []],
  };
}

function isHeaderWithin(part, { levels, passives, powers }) {
  const header = numbers(part);
  if (header.length !== 8) return false;
  const [power, level, color, rarity, state, collected, passive, passiveValue] = header;
  return (
    (power === VOID_POWER || powers.has(power)) &&
    isBetween(level, 0, levels - 1) &&
    isBetween(color, 0, COLORS - 1) &&
    isBetween(rarity, 0, RARITIES - 1) &&
    isBetween(state, 0, STATES - 1) &&
    collected >= 0 &&
    isBetween(passive, -1, passives.length - 1) &&
    (passive === -1
      ? isBetween(passiveValue, -LARGEST_VALUE, LARGEST_VALUE)
      : passives[passive].some((range) => isBetween(passiveValue, range.m_min, range.m_max)))
  );
}

// "type:value,type:value": at most one entry for each type, each type below `types`, each value from `lowest` up to
// `largest`, or to `largest(type)`.
function areEntriesWithin(part, types, lowest, largest) {
  const entries = part.split(',').map((entry) => numbers(entry.replace(':', ',')));
  const largestOf = typeof largest === 'function' ? largest : () => largest;
  return (
    entries.length <= types &&
    entries.every(
      ([type, value, ...rest]) =>
        rest.length === 0 && isBetween(type, 0, types - 1) && isBetween(value, lowest, largestOf(type)),
    )
  );
}

const isListWithin = (part, ...bounds) => part === '' || areEntriesWithin(part, ...bounds);
// Of the values of "type:value,type:value".
const sumOf = (part) =>
  part === '' ? 0 : part.split(',').reduce((sum, entry) => sum + Number(entry.split(':')[1]), 0);

// Each stat of a rune within the range of its place, among as many as the rune leads.
function isRuneWithin(slot, runes) {
  const entries = slot.split(',').map((entry) => numbers(entry.replace(':', ',')));
  const ranges = runes[entries.length - 1] ?? [];
  return entries.every(
    ([type, value, ...rest], place) =>
      rest.length === 0 &&
      isBetween(type, 0, STAT_TYPES - 1) &&
      isBetween(value, ranges[place]?.m_min, ranges[place]?.m_max),
  );
}

function areRunesWithin(part, runes) {
  const slots = part.split('/');
  return slots.length <= RUNE_SLOTS && slots.every((slot) => slot === '0' || isRuneWithin(slot, runes));
}

/** Whether a card text lies within the game's tables, given `cardLimits`. */
export function isCardWithinTables(text, limits) {
  if (CARD_LINE.faultOf(text)) return false;
  const [header, stats = '', imbues = '', runes, ...rest] = text.split(';');
  if (rest.length > 0 || !isHeaderWithin(header, limits)) return false;
  const [, level, , rarity] = numbers(header);
  const statCeiling = (type) => limits.stats[rarity]?.[level]?.[type] ?? 0;
  return (
    isListWithin(stats, STAT_TYPES, 0, statCeiling) &&
    // The sparks of every type together are bounded, and so each.
    isListWithin(imbues, SPARK_TYPES, 0, Infinity) &&
    sumOf(imbues) <= limits.imbues[level] &&
    (runes === undefined || areRunesWithin(runes, limits.runes))
  );
}

/** The card's index in its owner's collection. */
export const collectedIndexOf = (text) => Number(text.split(',')[5]);
