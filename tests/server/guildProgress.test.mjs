import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { CONSTANTS, NoticeType, RULES } from '../../server/cloud/guild/rules.mjs';
import { weekOf } from '../../server/cloud/guild/week.mjs';
import { TestBackend } from './support/backend.mjs';
import { race, refused } from './support/Client.mjs';
import {
  buyPacks,
  claimAllRewards,
  foundGuild,
  give,
  guildDetails,
  newCards,
  packsOf,
  reportWin,
  winLevel,
} from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;
const secondPort = await backend.addProcess();

const { KillRequirement, CoinRequirement, KillRewardCount, CoinRewardCount } = CONSTANTS;
const passWeeks = (count) => backend.operate(['clock', '--days', String(7 * count)]);
const overBoth = (player) => [player, player.via(secondPort), player, player.via(secondPort)];

test('weeks turn on Monday at midnight UTC', () => {
  assert.equal(weekOf(new Date('2031-01-05T23:59:59.999Z')).id, '2030-12-30');
  const { id, lastId, lastTwoId } = weekOf(new Date('2031-01-06T00:00:00Z'));
  assert.deepEqual([id, lastId, lastTwoId], ['2031-01-06', '2030-12-30', '2030-12-23']);
});

test('a game token counts once, for its own player, within bounds', async () => {
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  const GuildId = await foundGuild(ann, bob);
  const token = await ann.callForJson('requestGameToken');
  const games = async () => (await ann.get('Guild', GuildId)).WeeklyCompletedGames;
  await reportWin(bob, token);
  await reportWin(ann, { ...token, KillIndex: 7 });
  await reportWin(ann, { ...token, GameToken: 'made-up' });
  await refused(reportWin(ann, token, { KillCount: -1 }), 116);
  assert.equal(await games(), 0, "another's token, a wrong mission and a made-up token count for nothing");
  await Promise.all(overBoth(ann).map((client) => reportWin(client, token, { KillCount: 1e6 })));
  assert.equal(await games(), 1);
  assert.equal((await ann.get('Guild', GuildId)).TotalKillCount, RULES.maxPerGame.KillCount);
  assert.deepEqual(await master.find('GuildWin', {}), [], "every queued win is carried out by the save's process");
});

test('a win that a process left queued is carried out by the upkeep, once', async () => {
  const [ann] = await nobody.newPlayers('Ann');
  const GuildId = await foundGuild(ann);
  const token = await ann.callForJson('requestGameToken');
  // As the save's queue row stands when its process stopped before it carried the win out.
  const Report = { ...token, KillCount: 3, CoinCount: 0, Stamina: 4 };
  await master.create('GuildWin', { UserId: ann.id, Report });
  await master.create('GuildWin', { UserId: ann.id, Report });
  await master.send('POST', 'jobs/upkeep', {});
  // The job answers before it is done.
  for (let tries = 0; (await master.find('GuildWin', {})).length > 0 && tries < 50; tries++) await sleep(100);
  const guild = await ann.get('Guild', GuildId);
  assert.deepEqual([guild.WeeklyCompletedGames, guild.TotalKillCount, guild.WeeklyStamina], [1, 3, 4]);
  assert.deepEqual(await master.find('GuildWin', {}), []);
});

test('a mission rewards those who helped, once, and its surplus starts the next', async () => {
  const [ann, bob, idle] = await nobody.newPlayers('Ann', 'Bob', 'Idle');
  const GuildId = await foundGuild(ann, bob, idle);
  await winLevel(ann, { KillCount: KillRequirement - 1, CoinCount: CoinRequirement, Stamina: 5 });
  await winLevel(bob, { KillCount: 4, Stamina: 5 });

  const guild = await ann.get('Guild', GuildId);
  assert.deepEqual(
    guild.Members.map(({ kill, totalKills }) => [kill, totalKills]),
    [
      [0, KillRequirement - 1],
      [3, 4],
      [0, 0],
    ],
  );
  // Two missions, with three contributions among three members, and ten stamina.
  assert.equal(guild.TotalScore, 200 + 100 + 10);

  assert.deepEqual(await race(overBoth(ann).map(claimAllRewards)), { succeeded: 1, refusals: ['ERR_NO_REWARDS'] });
  await claimAllRewards(bob);
  await refused(claimAllRewards(idle), 'ERR_NO_REWARDS');
  const paid = async (player) => [(await player.record()).BoltSpark, (await player.record()).Gold];
  assert.deepEqual(
    [await paid(ann), await paid(bob)],
    [
      [KillRewardCount, CoinRewardCount],
      [KillRewardCount, 0],
    ],
  );
});

test('simultaneous wins over two processes lose nothing, and raise the tier once', async () => {
  const players = await nobody.newPlayers(...[...'ABCDEFGHIJKL'].map((letter) => `Player${letter}`));
  const GuildId = await foundGuild(...players);
  const kills = KillRequirement - 1;
  await Promise.all(players.map((player, i) => winLevel(overBoth(player)[i % 2], { KillCount: kills })));

  const guild = await players[0].get('Guild', GuildId);
  const running = guild.Members.reduce((sum, { kill }) => sum + kill, 0);
  assert.deepEqual([guild.KillRewardCount, running, guild.Tier], [11, 12 * kills - 11 * KillRequirement, 4]);
  const notices = await players[5].find('GuildNotice', { UserId: players[5].id });
  assert.deepEqual(
    notices.map(({ NoticeType, Tag }) => [NoticeType, Tag]),
    [[NoticeType.TIER_LEVEL_UP, 4]],
  );

  const gems = await players[0].find('GuildReward', { GuildId, RewardType: 2 });
  assert.deepEqual(gems.map(({ IAPId }) => IAPId).sort(), ['missions_10', 'tier_4']);
  await claimAllRewards(players[0]);
  assert.equal((await players[0].record()).Gem, 0, 'new members have no share of gems');
});

test('a week is ranked once, and pays its bonus and its chests in the weeks after', async () => {
  await passWeeks(1);
  const [ann, bob, late] = await nobody.newPlayers('Ann', 'Bob', 'Late');
  const [winner, second] = [await foundGuild(ann), await foundGuild(bob)];
  await winLevel(ann, { Stamina: 20 });
  await winLevel(bob, { Stamina: 10 });
  await refused(ann.call('claimChest'), 'ERR_NO_CHEST');
  const { weekId } = await ann.callForJson('serverweekids');

  await passWeeks(1);
  // The first callers of the new week race each other to close the old one.
  await Promise.all([...overBoth(ann).slice(0, 2), bob, bob.via(secondPort)].map((player) => winLevel(player)));
  const rankings = await ann.find('GuildLastRanking', { WeekId: weekId });
  assert.deepEqual(
    rankings.map(({ Guilds }) => Guilds),
    [
      [
        { guildId: winner, totalScore: 20 },
        { guildId: second, totalScore: 10 },
      ],
    ],
  );
  assert.equal((await ann.get('Guild', winner)).TotalScore, 0);

  await late.call('joinGuild', { GuildId: winner });
  await winLevel(late, { CoinCount: 1 });
  await winLevel(ann, { CoinCount: CoinRequirement });
  for (const player of [ann, late]) await claimAllRewards(player);
  assert.deepEqual([(await ann.record()).Gold, (await late.record()).Gold], [2 * CoinRewardCount, CoinRewardCount]);

  const empty = await ann.callForJson('claimChest');
  assert.deepEqual([empty.level, empty.gold], [1, CONSTANTS.ChestLuckyRewards[0].gold]);
  const halfOfTheSecondLevel = CONSTANTS.ChestRequirements[0] / 2 / packsOf('supreme_pack').cards;
  for (const player of [ann, late]) await buyPacks(player, ...Array(halfOfTheSecondLevel).fill('supreme_pack'));

  await passWeeks(1);
  await late.save({ DNA: '1,2,3' });
  const claims = overBoth(late).map((client) => client.call('claimChest'));
  assert.deepEqual(await race(claims), { succeeded: 1, refusals: ['ERR_CHEST_CLAIMED'] });
  const { Gem, GuildCoin, DNA } = await late.record();
  const chest = CONSTANTS.ChestDiamondRewards[1];
  const dna = DNA.split(',').reduce((sum, count) => sum + Number(count), 0);
  assert.deepEqual([Gem, GuildCoin, dna], [chest.gem, chest.guildCoin, 6 + chest.dna]);
});

test('weeks in which no process looked are ranked afterwards', async () => {
  const ann = await nobody.newPlayer('Ann');
  const guildId = await foundGuild(ann);
  await winLevel(ann, { Stamina: 7 });
  const { weekId } = await ann.callForJson('serverweekids');
  await passWeeks(3);
  const { lastWeekId } = await ann.callForJson('serverweekids');
  assert.equal(
    (await ann.find('GuildLastRanking', { WeekId: lastWeekId })).length,
    1,
    'the week called last is ranked',
  );
  await winLevel(ann);
  const [{ Guilds }] = await ann.find('GuildLastRanking', { WeekId: weekId });
  assert.deepEqual(Guilds, [{ guildId, totalScore: 7 }]);
});

test("a guild's ranking page holds its neighbours", async () => {
  await passWeeks(1);
  const ann = await nobody.newPlayer('Ann');
  const GuildId = await foundGuild(ann);
  assert.deepEqual(await ann.callForJson('queryMyGuildRanking', { GuildId }), []);
  for (let n = 1; n <= 20; n++)
    await master.call('createDummyGuild', guildDetails({ LeaderId: `L${n}`, TotalScore: 10 * n }));
  await winLevel(ann, { Stamina: 95 });

  const page = await ann.callForJson('queryMyGuildRanking', { GuildId });
  assert.deepEqual(
    page.map(({ Rank }) => Rank),
    [7, 8, 9, 10, 11, 12, 13, 14, 15, 16],
  );
  const { objectId, createdAt, LastActiveDate } = page.find(({ Rank }) => Rank === 12);
  assert.deepEqual([objectId, typeof createdAt, typeof LastActiveDate.iso], [GuildId, 'string', 'string']);
});

test("a rise of a member's chest points goes to their guild's chest of the week, once and at most 100 a save", async () => {
  const [lea, loner] = await nobody.newPlayers('Lea', 'Loner');
  const GuildId = await foundGuild(lea);
  const chest = async () => {
    const tickets = await lea.find('GuildChestTicket', { GuildId });
    for (const { WeekId, createdAt } of tickets) assert.equal(WeekId, weekOf(new Date(createdAt)).id);
    return tickets.reduce((points, ticket) => points + ticket.Point, 0);
  };
  await Promise.all([buyPacks(lea, 'small_pack'), buyPacks(lea.via(secondPort), 'supreme_pack')]);
  assert.equal(await chest(), 8);
  // Sent again whole, or lowered, the count raises nothing.
  for (const GuildChestPoints of [8, 2]) await lea.save({ GuildChestPoints });
  await buyPacks(lea, ...Array(100).fill('supreme_pack'));
  await buyPacks(loner, 'supreme_pack');
  assert.equal(await chest(), 8 + 100);
  assert.deepEqual(await master.find('GuildChestTicket', { UserId: loner.id }), []);
});

test('chest points come only with the packs whose price the same save pays and whose cards it records', async () => {
  const lea = await nobody.newPlayer('Lea');
  const GuildId = await foundGuild(lea);
  const chest = async () =>
    (await lea.find('GuildChestTicket', { GuildId })).reduce((sum, { Point }) => sum + Point, 0);
  const [small, social, supreme] = ['small_pack', 'social_pack', 'supreme_pack'].map((id) => packsOf(id));
  const by = (amount) => ({ __op: 'Increment', amount });
  const paying = ({ price }) => Object.fromEntries(Object.entries(price).map(([column, paid]) => [column, by(-paid)]));
  const added = (cards) => ({ __op: 'Add', objects: cards });
  const held = newCards(3);
  // Each save starts from a record that holds these gems and spirit, and raises the chest points by 100.
  const saves = [
    ['points alone', { Gem: 120 }, paying(supreme)],
    ['card lines that nothing paid for', { Gem: 120 }, { CardInventory: added(newCards(100)) }],
    ['gems raised by the same save', {}, { Gem: by(120), CardInventory: added(newCards(100)) }],
    ['a price that the record cannot pay', {}, { Gem: by(-1e6), CardInventory: added(newCards(100)) }],
    ['more cards than the price buys', { Gem: 15 }, { ...paying(small), CardInventory: added(newCards(100)) }],
    ['a price in spirit', { Spirit: 50 }, { ...paying(social), CardInventory: added(newCards(100)) }],
    ['more points than cards', { Gem: 120 }, { ...paying(supreme), CardInventory: added(held) }],
    ['the cards held, sent again whole', { Gem: 120 }, { ...paying(supreme), CardInventory: held }],
    [
      'lines that are no card',
      { Gem: 120 },
      { ...paying(supreme), CardInventory: added(['x', 'y,z', '1,0,0,0,0,,-1']) },
    ],
    ['cards that the save takes away', { Gem: 120 }, { ...paying(supreme), CardInventory: held.slice(1) }],
  ];
  const credited = {};
  for (const [what, holds, fields] of saves) {
    await lea.save({ Gem: 0, Spirit: 0, ...holds });
    const before = await chest();
    await lea.save({ ...fields, GuildChestPoints: by(100) });
    credited[what] = (await chest()) - before;
  }
  assert.deepEqual(credited, {
    'points alone': 0,
    'card lines that nothing paid for': 0,
    'gems raised by the same save': 0,
    'a price that the record cannot pay': 0,
    'more cards than the price buys': small.cards,
    'a price in spirit': social.cards,
    'more points than cards': held.length,
    'the cards held, sent again whole': 0,
    'lines that are no card': 0,
    'cards that the save takes away': 0,
  });
  await buyPacks(lea, 'supreme_pack');
  assert.equal(await chest(), small.cards + social.cards + held.length + supreme.cards);
});

test("two copies' packs are each credited once, the later laid over the earlier", async () => {
  const lea = await nobody.newPlayer('Lea');
  const GuildId = await foundGuild(lea);
  await give(lea, { Gem: 1000 });
  const [small, supreme] = [packsOf('small_pack'), packsOf('supreme_pack')];
  // As the game saves a pack: the whole columns, on the version it holds.
  const buyOn = (record, { price, cards }) =>
    lea.save({
      RecordBase: record.RecordVersion,
      RecordVersion: { __op: 'Increment', amount: 1 },
      Gem: record.Gem - price.Gem,
      GuildChestPoints: (record.GuildChestPoints ?? 0) + cards,
      CardInventory: { __op: 'Add', objects: newCards(cards) },
    });
  const both = await lea.record();
  await buyOn(both, small);
  await refused(buyOn(both, supreme), 'RecordOutdated');
  await buyOn(await lea.record(), supreme);
  const tickets = await lea.find('GuildChestTicket', { GuildId });
  assert.deepEqual(
    tickets.map(({ Point }) => Point),
    [small.cards + supreme.cards],
  );
  assert.equal((await lea.record()).Gem, 1000 - small.price.Gem - supreme.price.Gem);
});
