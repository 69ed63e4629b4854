// Reward items, in the form that the game reads.

const ITEM = {
  GEM: 0,
  GOLD: 1,
  COLOR_SPARK: 2,
  SUPREME_SPARK: 3,
  DNA_SET: 4,
  POWER_CARD: 5,
  SPIRIT: 6,
  STAMINA: 7,
  BIG_SPARK: 12,
  DNA_SINGLE: 13,
  BOLT_SPARK: 14,
};
const RANDOM = -1;
const NO_STAT = 14;

export const COLOR = { RED: 0, BLUE: 1, YELLOW: 2, PURPLE: 3, GREEN: 4 };
export const RARITY = { COMMON: 0, RARE: 1, EPIC: 2, LEGENDARY: 3 };
export const CARD_STAT = { HP: 0, ENERGY: 1, MELEE: 2, WEAPON: 3, ARROW: 4 };

const itemOf =
  (type) =>
  (amount, tag = RANDOM) => ({ Value: amount, ItemType: type, Tag: tag });

export const gems = itemOf(ITEM.GEM);
export const gold = itemOf(ITEM.GOLD);
export const spirit = itemOf(ITEM.SPIRIT);
export const stamina = itemOf(ITEM.STAMINA);
export const dna = itemOf(ITEM.DNA_SINGLE);
export const dnaSets = itemOf(ITEM.DNA_SET);
export const bigSparks = itemOf(ITEM.BIG_SPARK);
export const supremeSparks = itemOf(ITEM.SUPREME_SPARK);
export const boltSparks = itemOf(ITEM.BOLT_SPARK);

/** Sparks of random colours, up to `mostBig` of them big. */
export const sparks = (amount, mostBig = 0) => ({
  $type: 'ShopItemColorSpark',
  ...itemOf(ITEM.COLOR_SPARK)(amount),
  MinBigSparkCount: Math.floor(mostBig / 2),
  MaxBigSparkCount: mostBig,
});

export const card = (rarity, { color = RANDOM, power = RANDOM, stat = NO_STAT, value = RANDOM } = {}) => ({
  $type: 'ShopItemPowerCard',
  ...itemOf(ITEM.POWER_CARD)(1, color),
  Rarity: rarity,
  CardPackId: null,
  CardPackIndex: 0,
  IsSingleRarity: true,
  PowerId: power,
  m_firstStat: stat,
  m_firstStatValue: value,
});
