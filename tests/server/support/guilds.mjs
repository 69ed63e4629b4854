// The steps that guild tests share.

import { randomUUID } from 'node:crypto';
import { readTable } from '../../../server/database/gameTables.mjs';

export const [APPROVAL, PUBLIC] = [0, 1];
export const AVATAR = { Icon: 0, IconColor: 1, Frame: 1, FrameColor: 2 };

export const guildDetails = (changes) => ({
  GuildName: 'Comets',
  GuildDesc: 'Hi',
  Avatar: AVATAR,
  GuildType: PUBLIC,
  ...changes,
});

/** What founding a guild costs, in gems. */
export const FOUNDING_COST = readTable('game_data').GUILD_CREATE_COST;

/** Gives a player the gems that founding a guild takes, as a purchase would. */
export const giveFoundingGems = (player) => player.save({ Gem: { __op: 'Increment', amount: FOUNDING_COST } });

/** Has the first player found a public guild and the others join it. Returns its id. */
export async function foundGuild(leader, ...members) {
  await giveFoundingGems(leader);
  const GuildId = await leader.call('createGuild', guildDetails());
  for (const member of members) await member.call('joinGuild', { GuildId });
  return GuildId;
}

let lastCollected = 1_000_000;

/** Cards new to any inventory, as the game's record lists them. */
export function newCards(count) {
  return Array.from({ length: count }, () => `1,0,0,0,0,${++lastCollected},-1,-1;0:1`);
}

// The game's card packs, by id, and the column that each one's price is paid from.
const PACKS = new Map(readTable('card_pack_balance').m_cardPackList.map((pack) => [pack.m_id, pack]));
const PRICE_COLUMNS = ['Gem', 'Spirit'];
const cardsOf = (pack) => pack.m_cardDropDataList.reduce((cards, { m_count }) => cards + m_count, 0);
const increments = (amounts, sign = 1) =>
  Object.fromEntries(
    Object.entries(amounts).map(([column, amount]) => [column, { __op: 'Increment', amount: sign * amount }]),
  );

/** What the packs of those ids cost, by the column that pays, and the cards they draw. */
export function packsOf(...packIds) {
  const price = {};
  let cards = 0;
  for (const id of packIds) {
    const pack = PACKS.get(id);
    const column = PRICE_COLUMNS[pack.m_currency];
    price[column] = (price[column] ?? 0) + pack.m_price;
    cards += cardsOf(pack);
  }
  return { price, cards };
}

/** Gives a player those amounts, as purchases and play would. */
export const give = (player, amounts) => player.save(increments(amounts));

/** As the game's save of card packs that a member bought: it pays their price and adds their cards and points. */
export function payForPacks(player, { price, cards }) {
  return player.save({
    ...increments(price, -1),
    GuildChestPoints: { __op: 'Increment', amount: cards },
    CardInventory: { __op: 'Add', objects: newCards(cards) },
  });
}

/** Has a member buy those packs in one save, given their price first. */
export async function buyPacks(player, ...packIds) {
  const packs = packsOf(...packIds);
  await give(player, packs.price);
  return payForPacks(player, packs);
}

/** The report of a level won with the game token, as the game lists it in the record, here the guild's part alone. */
export function guildWinReport({ GameToken, KillIndex, CoinIndex }, counts) {
  return { Id: randomUUID(), GameToken, KillIndex, CoinIndex, KillCount: 0, CoinCount: 0, Stamina: 0, ...counts };
}

/** As the game's save of a won level, which lists the win's report. */
export const reportWin = (player, token, counts) =>
  player.save({ WinReports: { __op: 'Add', objects: [guildWinReport(token, counts)] } });

export async function winLevel(player, counts) {
  return reportWin(player, await player.callForJson('requestGameToken'), counts);
}

export async function claimAllRewards(player) {
  const [{ GuildId }] = await player.find('GuildUser', { UserId: player.id });
  const rewards = await player.find('GuildReward', { GuildId });
  return player.call('claimRewards', { RewardList: rewards.map(({ objectId }) => objectId) });
}
