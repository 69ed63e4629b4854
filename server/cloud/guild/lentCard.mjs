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
// The game's own ceilings on a card's values and on a rune's percentages.
const LARGEST_VALUE = 1_000_000;
const LARGEST_RUNE_PERCENT = 1000;

const WHOLE = /^-?\d{1,7}$/;
const isBetween = (value, lowest, highest) => value >= lowest && value <= highest;
const numbers = (part) => (part.split(',').every((piece) => WHOLE.test(piece)) ? part.split(',').map(Number) : []);

/** The limits that come from the tables: `{ powers: Set, levels, passives }`. */
export async function cardLimits(db) {
  const table = async (FileName) => JSON.parse((await db.first('GameData', { FileName }))?.Data ?? 'null');
  const [balance, passives, powers] = await Promise.all(
    ['card_balance', 'card_passive', 'power_player'].map((name) => table(name)),
  );
  return {
    levels: balance?.m_maxCardUpgrade ?? 0,
    passives: passives?.m_passiveList?.length ?? 0,
    powers: new Set((powers ?? []).map((power) => power.m_powerInfo?.m_powerIndex)),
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
    isBetween(passive, -1, passives - 1) &&
    isBetween(passiveValue, -LARGEST_VALUE, LARGEST_VALUE)
  );
}

// "type:value,type:value": at most one entry for each type, each type below `types`, each value within the bounds.
function areEntriesWithin(part, types, lowest, largest) {
  const entries = part.split(',').map((entry) => numbers(entry.replace(':', ',')));
  return (
    entries.length <= types &&
    entries.every(
      ([type, value, ...rest]) =>
        rest.length === 0 && isBetween(type, 0, types - 1) && isBetween(value, lowest, largest),
    )
  );
}

const isListWithin = (part, ...bounds) => part === '' || areEntriesWithin(part, ...bounds);

function areRunesWithin(part) {
  const slots = part.split('/');
  return (
    slots.length <= RUNE_SLOTS &&
    slots.every(
      (slot) => slot === '0' || areEntriesWithin(slot, STAT_TYPES, -LARGEST_RUNE_PERCENT, LARGEST_RUNE_PERCENT),
    )
  );
}

/** Whether a card text lies within the game's tables, given `cardLimits`. */
export function isCardWithinTables(text, limits) {
  if (CARD_LINE.faultOf(text)) return false;
  const [header, stats = '', imbues = '', runes, ...rest] = text.split(';');
  return (
    rest.length === 0 &&
    isHeaderWithin(header, limits) &&
    isListWithin(stats, STAT_TYPES, -LARGEST_VALUE, LARGEST_VALUE) &&
    isListWithin(imbues, SPARK_TYPES, 0, LARGEST_VALUE) &&
    (runes === undefined || areRunesWithin(runes))
  );
}

/** The card's index in its owner's collection. */
export const collectedIndexOf = (text) => Number(text.split(',')[5]);
