// What one player takes from what the server holds for players, and puts into another's lists: every claim credits
// once, however often and however fast it is made; gifts and invitations go to friends, one to each; and a notice shows
// only in its days.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { CONSTANTS } from '../../server/cloud/guild/rules.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { race, refused } from './support/Client.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { APPROVED, befriend, between, move } from './support/friends.mjs';
import { claimAllRewards, foundGuild, guildWinReport, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;
const secondPort = await backend.addProcess();

const passDays = (days) => backend.operate(['clock', '--days', String(days)]);
const ATTEMPTS = 20;
// The same caller over both processes, as a hostile client would spread its requests.
const attempts = (player) => Array.from({ length: ATTEMPTS }, (_, i) => (i % 2 ? player.via(secondPort) : player));

const EventId = 'claims';
async function openEvent() {
  await master.create('EventData', { EventId, Data: JSON.stringify({ m_ticketReqList: [5, 50] }) });
  await master.create('ZONE_EVENT', { EventId, LevelIndex: 0, Data: '{"m_ticketPoint":5}' });
  await backend.operate(['event', '--id', EventId, '--days', '30']);
}

// Each claim that the server holds: `prepare(player)` readies one for the player and returns how to make it and how
// much it credited; for one that the save of the record that lists it takes, that every such save goes in. The chest
// comes last, since it needs weeks to pass.
const CLAIMS = {
  // A daily mission is credited by the save that adds it to the day's claims, which no save may add twice.
  _User: async (player) => {
    const { Gold } = await player.record();
    const entry = `daily_1-${crypto.randomUUID().slice(0, 8)}`;
    return {
      claim: (client) =>
        client.save({ DailyClaimIds: { __op: 'Add', objects: [entry] }, Gold: { __op: 'Increment', amount: 1 } }),
      credited: async () => (await player.record()).Gold - Gold,
    };
  },
  GMGiftRequest: async (player) => {
    const id = await master.create('GMGiftRequest', { ReceiverId: player.id, Title: 'Sorry', Item: 'NONE' });
    return {
      claim: (client) => client.update('GMGiftRequest', id, { IsClaimed: true }),
      credited: async () => ((await master.get('GMGiftRequest', id)).IsClaimed ? 1 : 0),
    };
  },
  PromoCode: async () => {
    const id = await master.create('PromoCode', { CodeId: crypto.randomUUID(), CodeState: 0 });
    return {
      claim: (client) => client.update('PromoCode', id, { CodeState: 1 }),
      credited: async () => (await master.get('PromoCode', id)).CodeState,
    };
  },
  EventTicket: async (player) => {
    await openEvent();
    const { GameToken } = await player.callForJson('requestLevelToken');
    const win = { Id: crypto.randomUUID(), GameToken, EventId, LevelIndex: 0, TicketCount: 5, SpeedBonus: false };
    await player.save({ WinReports: [win] });
    const ticket = async () => (await player.find('EventTicket', { UserId: player.id, EventId }))[0];
    const box = `${(await ticket()).objectId}-0`;
    return {
      claim: (client) => client.save({ Notices: [box, crypto.randomUUID().slice(0, 8)] }),
      credited: async () => (await ticket()).RewardLevel,
      isTakenBySave: true,
    };
  },
  // A level's game token, spent by the save that reports the level won.
  GuildGameToken: async (player) => {
    const GuildId = await foundGuild(player);
    const token = await player.callForJson('requestGameToken');
    return {
      claim: (client) => client.save({ WinReports: [guildWinReport(token, { KillCount: 1 })] }),
      credited: async () => (await master.get('Guild', GuildId)).TotalKillCount,
      isTakenBySave: true,
    };
  },
  claimRewards: async (player) => {
    await winLevel(player, { KillCount: CONSTANTS.KillRequirement });
    return {
      claim: claimAllRewards,
      credited: async () => (await player.record()).BoltSpark / CONSTANTS.KillRewardCount,
    };
  },
  // The player's guild of the game token is a week old after this.
  claimChest: async (player) => {
    await passDays(7);
    return {
      claim: (client) => client.call('claimChest'),
      credited: async () => (await player.record()).GuildCoin / CONSTANTS.ChestLuckyRewards[0].guildCoin,
    };
  },
};

test('the table of claims holds every claim of the schema and of the cloud functions', () => {
  const claimColumns = Object.entries(CLASSES).filter(([, { fields = {} }]) =>
    Object.keys(fields).some((column) => /Claim|CodeState|RewardLevel/.test(column)),
  );
  const claimFunctions = cloudRegistry().functions.filter((name) => /^claim/.test(name));
  const named = [...claimColumns.map(([className]) => className), ...claimFunctions];
  // A reward row is claimed by claimRewards.
  const takenBy = { GuildReward: 'claimRewards' };
  for (const name of named) assert.ok(Object.hasOwn(CLAIMS, takenBy[name] ?? name), name);
});

test('every claim credits once, made many times at once over two processes and again afterwards', async () => {
  const player = await nobody.newPlayer('Claimer');
  for (const [name, prepare] of Object.entries(CLAIMS)) {
    const { claim, credited, isTakenBySave } = await prepare(player);
    const { succeeded } = await race(attempts(player).map(claim));
    if (isTakenBySave) {
      await claim(player);
      assert.deepEqual([succeeded, await credited()], [ATTEMPTS, 1], name);
    } else {
      await assert.rejects(claim(player), name);
      assert.deepEqual([succeeded, await credited()], [1, 1], name);
    }
  }
});

// Every road of the record's save, alone or in a batch, and every form of a write that names a held claim again. A
// whole list that names it once, as the row holds it, is what every save of the game sends, and only the base version
// that a save names tells whether it saw the claim.
test('a claim that the record holds is refused by every road and form of its save, and credits nothing', async () => {
  const player = await nobody.newPlayer('Repeater');
  const entry = `daily_1-${crypto.randomUUID().slice(0, 8)}`;
  await player.save({ DailyClaimIds: [entry] });
  const roads = [`classes/_User/${player.id}`, `users/${player.id}`];
  const forms = {
    list: [entry, entry],
    Add: { __op: 'Add', objects: [entry] },
    AddUnique: { __op: 'AddUnique', objects: [entry] },
  };
  const alone = (path, body) => player.send('PUT', path, body);
  const batched = async (path, body) => {
    const [answer] = await player.send('POST', 'batch', {
      requests: [{ method: 'PUT', path: `/parse/${path}`, body }],
    });
    if (answer.error) throw Object.assign(new Error(answer.error.error), { code: answer.error.code });
  };
  const { Gold } = await player.record();
  for (const path of roads) {
    for (const [form, DailyClaimIds] of Object.entries(forms)) {
      for (const send of [alone, batched]) {
        const body = { DailyClaimIds, Gold: { __op: 'Increment', amount: 1 } };
        await refused(send(path, body), 'RecordOutdated', `${path} ${form} ${send.name}`);
      }
    }
  }
  const { Gold: credited, DailyClaimIds: held } = await player.record();
  assert.deepEqual([credited, held], [Gold, [entry]]);
});

test('a staff gift is claimed by its own player only, not even by the staff who see it', async () => {
  await backend.operate(['staff', '--user', 'support'], 'staff-secret\n');
  const staff = await nobody.logIn('support', 'staff-secret');
  const [owner, thief] = await nobody.newPlayers('Owner', 'Thief');
  const { claim, credited } = await CLAIMS.GMGiftRequest(owner);
  for (const other of [thief, staff]) await assert.rejects(claim(other));
  await assert.rejects(owner.update('GMGiftRequest', 'nosuchgift', { IsClaimed: true }));
  assert.equal(await credited(), 0);
  await claim(owner);
  assert.equal(await credited(), 1);
});

test('a notice shows from its first day until its last, by the server clock, however it is asked for', async () => {
  const player = await nobody.newPlayer('Reader');
  const shown = async () => {
    const asked = [
      player.find('NoticeRequest'),
      player.find('NoticeRequest', { AvailableDate: { $exists: true } }, { order: '-createdAt' }),
      player.find('NoticeRequest', { ExpiryDate: { $gt: { __type: 'Date', iso: '2000-01-01T00:00:00Z' } } }),
    ];
    const titles = (await Promise.all(asked)).map((rows) => rows.map(({ Title }) => Title).sort());
    for (const each of titles.slice(1)) assert.deepEqual(each, titles[0]);
    return titles[0].filter((title) => title.startsWith('Trial'));
  };
  await backend.operate(['notice', '--title', 'Trial now', '--message', 'm', '--days', '7', '--reward', 'gem:5']);
  const soon = new Date((await backend.nobody.call('serverdate')).replace(/T.*/, 'T00:00:00Z'));
  soon.setUTCDate(soon.getUTCDate() + 21);
  const from = soon.toISOString();
  await backend.operate(['notice', '--title', 'Trial later', '--message', 'm', '--from', from, '--reward', 'gem:5']);
  const scheduled = (await master.find('NoticeRequest', { Title: 'Trial later' }))[0].objectId;

  assert.deepEqual(await shown(), ['Trial now']);
  const everything = await player.find('NoticeRequest');
  assert.ok(everything.length > 0);
  await refused(player.query('NoticeRequest', {}, { count: 1, limit: 0 }), 119);
  await assert.rejects(player.get('NoticeRequest', scheduled));
  await passDays(21);
  assert.deepEqual(await shown(), ['Trial later']);
  assert.equal((await player.get('NoticeRequest', scheduled)).Title, 'Trial later');
  assert.equal((await master.find('NoticeRequest', { Title: { $regex: '^Trial' } })).length, 2);
});

test("gifts and invitations go only to a friend, and each sender has one open in a friend's list", async () => {
  const [victim, sender, accepted, ...strangers] = await nobody.newPlayers(
    'Victim',
    'Sender',
    'Accepted',
    'Odd',
    'Eve',
  );
  for (const player of [sender, accepted, victim, ...strangers]) await foundGuild(player);
  const game = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const Item = JSON.stringify({ $type: 'ShopItem', Value: game.SEND_SPIRITS_COUNT, ItemType: 6, Tag: -1 });
  const SENDS = {
    GiftRequest: (from) => from.create('GiftRequest', { ...between(from, victim), Item }),
    GuildInvite: async (from) => {
      const { GuildId: own } = (await from.find('GuildUser', { UserId: from.id }))[0];
      return from.create('GuildInvite', { SenderId: from.id, ReceiverId: victim.id, GuildId: own });
    },
  };
  const waiting = async (className) =>
    (await master.find(className, {}, { limit: 1000 })).filter((row) =>
      [row.Receiver?.objectId, row.ReceiverId].includes(victim.id),
    );

  // The victim counts the sender as a friend; and the other accepted the victim's request, which the victim's game
  // has yet to see.
  await befriend(victim, sender);
  await move(accepted, await victim.create('FriendRequest', between(victim, accepted)), APPROVED);
  for (const [className, send] of Object.entries(SENDS)) {
    for (const stranger of [...strangers, victim]) await assert.rejects(send(stranger), className);
    const flood = await race(attempts(sender).map(send));
    assert.ok(flood.succeeded >= 1, className);
    const newest = await send(sender);
    await send(accepted);
    const rows = await waiting(className);
    assert.equal(rows.length, 2, className);
    assert.ok(
      rows.some(({ objectId }) => objectId === newest),
      className,
    );
  }

  await victim.save({ FriendIds: [] });
  await refused(SENDS.GiftRequest(sender), 119);
  await refused(SENDS.GuildInvite(sender), 'ERR_INVALID_PERMISSION');
});
