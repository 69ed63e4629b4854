// What one caller can read of other players: as a stranger without a session, as any player, as a friend, and as a
// fellow member of a guild. Each class of the schema, and each of its columns, has its row in the tables below.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Database } from '../../server/database/Database.mjs';
import { LOGIN_COLUMNS } from '../../server/database/logins.mjs';
import { CLASSES, PLAYER_COLUMNS } from '../../server/database/schema.mjs';
import { HIDDEN_COLUMNS } from '../../server/host/queryGuard.mjs';
import { TestBackend } from './support/backend.mjs';
import { PROVIDERS, pointerTo, standIn } from './support/Client.mjs';
import { APPROVED, befriend, between, move } from './support/friends.mjs';
import { APPROVAL, buyPacks, foundGuild, guildDetails, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

// Any refusal will do, but not a crash.
const blocked = (request, what) => assert.rejects(request, ({ code }) => code > 100 && code !== 500, what);
const ALWAYS = ['objectId', 'createdAt', 'updatedAt', 'ACL', '__type', 'className'];
const columnsOf = (row) =>
  Object.keys(row)
    .filter((key) => !ALWAYS.includes(key))
    .sort();

// A value of each type that every column of it takes.
const sample = {
  String: '1',
  Number: 1,
  Array: [],
  Object: { alien_1: 1 },
  Date: { __type: 'Date', iso: '2031-01-01T00:00:00.000Z' },
};
const loginColumns = Object.values(LOGIN_COLUMNS);

/** A player whose record has a value in every column, and every outside login the record shows. */
async function fullPlayer(name) {
  const logins = Object.fromEntries(PROVIDERS.map((provider) => [provider, standIn(provider, `${name}-${provider}`)]));
  const player = await nobody.signUp({ authData: { facebook: logins.facebook } });
  await player.save({ authData: logins });
  // A save's base and the version it kept its record over, with that record, are never kept; a base that the row does
  // not hold is refused.
  const columns = Object.entries(PLAYER_COLUMNS).filter(
    ([column, { type }]) =>
      sample[type] &&
      !loginColumns.includes(column) &&
      !['RecordBase', 'RecordHeld', 'RecordHeldRecord'].includes(column),
  );
  await player.save({
    ...Object.fromEntries(columns.map(([column, { type }]) => [column, sample[type]])),
    PlayerName: name,
  });
  return player;
}

const victim = await fullPlayer('Victim');
const [stranger, friend] = await nobody.newPlayers('Stranger', 'Friend');
await befriend(victim, friend);

// A guild of a leader and a member, asked to join by an applicant, beside another guild; and a friend of the member's.
const [leader, member, applicant, outsider] = await nobody.newPlayers('Leader', 'Member', 'Applicant', 'Outsider');
const GuildId = await foundGuild(leader, member);
const OtherGuildId = await foundGuild(outsider);
await leader.call('editGuild', guildDetails({ GuildId, GuildType: APPROVAL }));
await applicant.call('createJoinGuildRequest', { GuildId });
await leader.call('assignWarrior', { UserId: member.id });
await member.call('sendChat', { Message: 'Hello' });
await winLevel(member, { KillCount: 100 });
await buyPacks(member, 'social_pack');
await member.call('requestGameToken');
const inThreeDays = { __type: 'Date', iso: new Date(Date.now() + 3 * 86_400_000).toISOString() };
await befriend(friend, member);
await stranger.save({ FriendIds: [victim.id] });
await member.create('GuildInvite', { SenderId: member.id, ReceiverId: friend.id, GuildId, ExpiryDate: inThreeDays });
await member.send('POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'linux' });

await master.create('EventData', { EventId: 'trial', Data: JSON.stringify({ m_ticketReqList: [10] }) });
await master.create('ZONE_EVENT', { EventId: 'trial', LevelIndex: 0, Data: '{"m_ticketPoint":5}' });
await backend.operate(['event', '--id', 'trial', '--days', '3']);
const { GameToken } = await member.callForJson('requestLevelToken');
await member.save({
  WinReports: [{ Id: 'trial-win', GameToken, EventId: 'trial', LevelIndex: 0, TicketCount: 5, SpeedBonus: false }],
});
// A win that a save queued, as its process left it.
await master.create('GuildWin', { UserId: member.id, Report: { Id: 'left' } });
await backend.operate(['notice', '--title', 'Hello', '--message', 'Have some gems.', '--days', '7']);
await backend.operate(['staff', '--user', 'support'], 'pw\n');
const staff = await nobody.logIn('support', 'pw');
await staff.create('GMGiftRequest', { ReceiverId: member.id, Title: 'Sorry', Item: 'NONE', IsClaimed: false });
await staff.create('BannedUser', { UserId: outsider.id, UserStatus: 'safe' });
await master.create('PromoCode', { CodeId: 'STARS', CodeState: 0 });
// This backend paces nobody, so the server's own row of a pace is made here.
await master.create('SharedWrite', { UserId: member.id, Kind: 'chat' });

// What the screens show of another player: friend rows, the guild member screen, the account found by a login; and of
// each of several, what a list shows, the mailbox's senders with the level and stars of their aliens among them.
const PROFILE = ['AliensLevel', 'AliensStar', 'DataDict', 'EquippedAlien', 'PlayerLevel', 'PlayerName'];
const SEEN_BY_PLAYERS = [...PROFILE, 'TotalPlayTime', 'TotalSessionDict', 'VIPExpiryDate', 'VIPLevel'].sort();
const LISTED = [
  ...PROFILE.filter((column) => column !== 'DataDict'),
  'TotalPlayTime',
  'VIPExpiryDate',
  'VIPLevel',
].sort();

test('a stranger finds no player but by a login, and then sees the id alone', async () => {
  await blocked(nobody.get('_User', victim.id));
  await blocked(nobody.find('_User', { objectId: victim.id }));
  await blocked(nobody.send('GET', `users/${victim.id}`));
  for (const column of loginColumns) {
    const provider = Object.keys(LOGIN_COLUMNS).find((name) => LOGIN_COLUMNS[name] === column);
    const found = await nobody.find('_User', { [column]: `Victim-${provider}` });
    assert.deepEqual(
      found.map(({ objectId }) => objectId),
      [victim.id],
      column,
    );
    assert.deepEqual(found.map(columnsOf), [[]], column);
    assert.deepEqual(await nobody.find('_User', { [column]: `Nobody-${provider}` }), [], column);
  }
  const counted = (id) => nobody.query('_User', { 'authData.gpgames.id': id }, { count: 1, limit: 0 });
  assert.deepEqual([(await counted('Victim-gpgames')).count, (await counted('other')).count], [1, 0]);
});

test('a player sees the profile of another, however they reach it, and never their logins', async () => {
  // The victim accepts the stranger's request, and sends them spirit at once, before the stranger's game has seen it.
  const request = await stranger.create('FriendRequest', between(stranger, victim));
  await move(victim, request, APPROVED);
  const { SEND_SPIRITS_COUNT } = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const Item = JSON.stringify({ ItemType: 6, Value: SEND_SPIRITS_COUNT, Tag: -1 });
  await victim.create('GiftRequest', { ...between(victim, stranger), Item });
  const ofOne = {
    get: () => stranger.get('_User', victim.id),
    'users route': () => stranger.send('GET', `users/${victim.id}`),
    'friend code': async () => (await stranger.find('_User', { objectId: victim.id }))[0],
    'login lookup': async () => (await stranger.find('_User', { GPID: 'Victim-gpgames' }))[0],
    'included receiver': async () =>
      (await stranger.find('FriendRequest', { Receiver: pointerTo(victim) }, { include: 'Receiver' }))[0].Receiver,
    'included sender': async () =>
      (await stranger.find('GiftRequest', { Sender: pointerTo(victim) }, { include: 'Sender' }))[0].Sender,
  };
  const victimOf = (rows) => rows.find(({ objectId }) => objectId === victim.id);
  // The victim and another friend each send the friend spirit, which the friend's mailbox lists.
  await victim.create('GiftRequest', { ...between(victim, friend), Item });
  await member.create('GiftRequest', { ...between(member, friend), Item });
  const ofSeveral = {
    'friend list': async () => (await friend.find('_User', { objectId: { $in: [victim.id] } }))[0],
    'friend list, filtered': async () =>
      (await friend.find('_User', { objectId: { $in: [victim.id] }, PlayerLevel: { $gte: 1 } }))[0],
    'friend list, with the profile asked for': async () =>
      victimOf(
        await friend.find('_User', { objectId: { $in: [victim.id, friend.id] } }, { keys: 'DataDict,PlayerName' }),
      ),
    'alternatives of ids': async () =>
      victimOf(await friend.find('_User', { $or: [{ objectId: victim.id }, { objectId: friend.id }] })),
    'included senders of gifts': async () =>
      victimOf(
        (await friend.find('GiftRequest', { Receiver: pointerTo(friend) }, { include: 'Sender' })).map(
          ({ Sender }) => Sender,
        ),
      ),
    suggestions: async () =>
      victimOf(await stranger.find('_User', { objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100 })),
  };
  for (const [roads, shown] of [
    [ofOne, SEEN_BY_PLAYERS],
    [ofSeveral, LISTED],
  ]) {
    for (const [road, read] of Object.entries(roads)) {
      const seen = await read();
      assert.equal(seen.objectId, victim.id, road);
      assert.deepEqual(columnsOf(seen), road.includes('asked for') ? ['PlayerName'] : shown, road);
    }
  }
});

test('a lookup of several players weighs what their lists show, however heavy their records, and names 200 at most', async () => {
  const heavy = await nobody.newPlayers(...Array.from({ length: 4 }, (_, i) => `Heavy${i}`));
  // Each fills its record's dictionaries to their bounds, as a player may.
  const filled = (bytes) => ({ k: 'x'.repeat(bytes - 64) });
  for (const player of heavy) {
    await player.save({ DataDict: filled(64 * 1024), TotalSessionDict: { top_melee_damage: 1 } });
  }
  const ids = heavy.map(({ id }) => id);
  const weightOf = async (request) => JSON.stringify(await request).length;
  const lists = {
    'by a list': stranger.find('_User', { objectId: { $in: ids } }, { limit: 1000 }),
    'by alternatives': stranger.find('_User', { $or: ids.map((objectId) => ({ objectId })) }),
    'asking for the profile': stranger.find('_User', { objectId: { $in: ids } }, { keys: 'DataDict,TotalSessionDict' }),
    'in a batch': stranger
      .send('POST', 'batch', {
        requests: [{ method: 'GET', path: '/parse/users', body: { where: { objectId: { $in: ids } } } }],
      })
      .then(([{ success }]) => success.results),
    'included as senders': Promise.all(heavy.map((player) => player.create('FriendRequest', between(player, stranger))))
      .then(() => stranger.find('FriendRequest', { Receiver: pointerTo(stranger) }, { include: 'Sender' }))
      .then((requests) => requests.map(({ Sender }) => Sender)),
  };
  for (const [road, request] of Object.entries(lists)) {
    assert.ok((await weightOf(request)) < heavy.length * 1024, road);
  }
  // One record by its id shows its profile, as the profile screen reads it.
  assert.ok((await weightOf(stranger.find('_User', { objectId: ids[0] }))) > 64 * 1000);
  // A list filters by what it shows, and names no more records than one list holds, in all its alternatives.
  await blocked(stranger.find('_User', { objectId: { $in: ids }, 'DataDict.k': { $regex: 'y' } }));
  const many = (count, from) => Array.from({ length: count }, (_, i) => `id${from + i}`);
  await stranger.find('_User', { $or: [{ objectId: { $in: many(100, 0) } }, { objectId: { $in: many(100, 100) } }] });
  await assert.rejects(
    stranger.find('_User', { $or: [{ objectId: { $in: many(200, 0) } }, { objectId: { $in: many(1, 200) } }] }),
    { status: 400, code: 102 },
  );
});

test('the Facebook friends who play are found by their ids, and show only the ids that were asked for', async () => {
  const asked = { FBID: { $in: ['Victim-facebook', 'someone'] }, objectId: { $nin: [stranger.id] } };
  const found = await stranger.find('_User', asked, { limit: 50 });
  assert.deepEqual(
    found.map((user) => [user.objectId, user.FBID, columnsOf(user).length]),
    [[victim.id, 'Victim-facebook', LISTED.length + 1]],
  );
  const excluded = { ...asked, objectId: { $nin: [victim.id] } };
  assert.deepEqual(await stranger.find('_User', excluded), []);
  assert.deepEqual(await stranger.find('_User', { FBID: { $in: [] } }), []);
  assert.equal((await stranger.get('_User', victim.id)).FBID, undefined);
  const [named] = await stranger.find('_User', { objectId: victim.id }, { keys: 'FBID,PlayerName' });
  assert.deepEqual([named.FBID, named.PlayerName], [undefined, 'Victim']);
  const mine = { Sender: pointerTo(stranger) };
  const [included] = await stranger.find('FriendRequest', mine, { include: 'Receiver', keys: 'Receiver.FBID' });
  assert.equal(included.Receiver.FBID, undefined);
});

test('nobody lists the players, pages through them or searches what they may not see', async () => {
  const manyIds = Array.from({ length: 1001 }, (_, i) => `id${i}`);
  const probes = [
    [{}],
    [{}, { limit: 1000 }],
    [{}, { count: 1, limit: 0 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100, skip: 100 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 1000 }],
    [{ objectId: { $ne: stranger.id } }, { order: 'updatedAt', limit: 100 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100, count: 1 }],
    [
      { objectId: { $ne: stranger.id }, updatedAt: { $lt: { __type: 'Date', iso: '2031-01-01T00:00:00Z' } } },
      { order: '-updatedAt' },
    ],
    [{ objectId: { $gt: '' } }],
    [{ objectId: victim.id, Gem: { $gt: 0 } }],
    [{ objectId: { $in: [victim.id, friend.id] } }, { order: 'Gem' }],
    [{ objectId: { $in: [victim.id, friend.id] } }, { order: 'PlayerLevel,-FBID' }],
    [{ objectId: { $in: [victim.id] }, 'authData.anonymous': { $exists: true } }],
    [{ $or: [{ objectId: victim.id }, { Gem: 5 }] }],
    [{ objectId: { $nin: [victim.id] } }],
    [{ PlayerName: 'Victim' }],
    [{ PlayerName: { $regex: '^V' } }],
    [{ PlayerLevel: { $gte: 0 } }],
    [{ FBID: { $exists: true } }],
    [{ FBID: { $regex: '.' } }],
    [{ FBID: { $in: manyIds } }],
    [{ GPID: { $gt: '' } }],
    [{ GPID: '' }],
    [{ GPID: 'Victim-gpgames', PlayerLevel: 1 }],
    [{ $or: [{ objectId: victim.id }, { PlayerName: 'Victim' }] }],
    [{ 'authData.gpgames.id': { $regex: '.' } }, { count: 1 }],
    [{ 'authData.gpgames.id': 'Victim-gpgames' }],
    [{}, { order: 'FBID' }],
  ];
  for (const caller of [nobody, stranger]) {
    for (const probe of probes) await blocked(caller.find('_User', ...probe), JSON.stringify(probe));
    await blocked(caller.send('GET', `users?${new URLSearchParams({ where: '{}', limit: 1000 })}`));
  }
});

const callers = { stranger: nobody, outsider, friend, applicant, member, leader };
const PLAYERS = ['outsider', 'friend', 'applicant', 'member', 'leader'];
const ANYONE = ['stranger', ...PLAYERS];
const guildRows = { where: { GuildId } };
const ids = (...players) => ({ $in: players.map(({ id }) => id) });
const content = { where: {}, options: { order: 'objectId', limit: 3 }, readers: ANYONE };
const contentClasses = ['GameData', 'ZoneData', 'ZONE_DAILY', 'ZONE_COLOR', 'ZONE_EVENT', 'EventData'];

// Of each class, some rows that the fixture made, and who reads them. Nobody else may see any of them.
const READERS = {
  _User: [{ of: 'two players', where: { objectId: ids(member, applicant) }, readers: PLAYERS }],
  _Session: [{ of: "the member's", where: { user: pointerTo(member) }, readers: ['member'] }],
  _Installation: [{ of: "the member's", where: {}, readers: ['member'], byId: true }],
  _Role: [{ of: "the guild's", where: { name: { $regex: GuildId } }, readers: [] }],
  BannedUser: [{ of: 'a status', where: { UserId: outsider.id }, readers: [] }],
  SharedWrite: [{ of: "the member's pace", where: { UserId: member.id }, readers: [] }],
  PromoCode: [{ of: 'a code', where: { CodeId: 'STARS' }, readers: PLAYERS }],
  ...Object.fromEntries(contentClasses.map((className) => [className, [content]])),
  ...Object.fromEntries([0, 1, 2, 3, 4, 5, 6].map((number) => [`ZONE_${number}`, [content]])),
  EventTicket: [{ of: "the member's", where: { UserId: member.id }, readers: ['member'] }],
  FriendRequest: [{ of: 'a request to a player', where: { Receiver: pointerTo(victim) }, readers: [] }],
  GiftRequest: [{ of: 'a gift to a player', where: { Receiver: pointerTo(stranger) }, readers: [] }],
  NoticeRequest: [{ of: "the operator's", where: { Title: 'Hello' }, readers: PLAYERS }],
  GMGiftRequest: [{ of: "the member's", where: { ReceiverId: member.id }, readers: ['member'] }],
  Guild: [{ of: 'a guild', where: { objectId: GuildId }, readers: PLAYERS }],
  GuildUser: [
    { of: "the members'", where: { UserId: ids(leader, member) }, readers: ['member', 'leader'] },
    { of: "an applicant's", where: { UserId: applicant.id }, readers: ['applicant', 'leader'] },
    { of: "another guild's", where: { GuildId: OtherGuildId }, readers: ['outsider'] },
  ],
  GuildRequest: [{ of: "an applicant's", ...guildRows, readers: ['applicant', 'leader'] }],
  GuildInvite: [{ of: 'an invitation', where: { ReceiverId: friend.id }, readers: ['member', 'friend'] }],
  GuildNotice: [{ of: "the member's", where: { UserId: member.id }, readers: ['member'] }],
  GuildChat: [{ of: "the guild's", ...guildRows, readers: ['member', 'leader'] }],
  GuildReward: [{ of: "the guild's", ...guildRows, readers: ['member', 'leader'] }],
  GuildLastRanking: [{ of: 'past weeks', where: {}, readers: PLAYERS }],
  GuildChestTicket: [{ of: "the guild's", ...guildRows, readers: ['member', 'leader'] }],
  GuildChestReward: [{ of: "the member's", where: { UserId: member.id }, readers: ['member'], afterAWeek: true }],
  GuildGameToken: [{ of: "the member's", where: { UserId: member.id }, readers: [] }],
  GuildWin: [{ of: "the member's", where: { UserId: member.id }, readers: [] }],
};

test('every class of the schema has its readers in the table', () => {
  assert.deepEqual(Object.keys(READERS).sort(), Object.keys(CLASSES).sort());
});

async function seenIds(caller, className, { where, options, byId }, rowIds) {
  const read = byId
    ? Promise.all(rowIds.map((id) => caller.get(className, id).catch(() => undefined)))
    : caller.find(className, where, options).catch(() => []);
  return (await read)
    .filter(Boolean)
    .map(({ objectId }) => objectId)
    .filter((id) => rowIds.includes(id))
    .sort();
}

// Compares, in one table, the callers who see the rows of each case with those who should.
async function checkReaders(cases) {
  const [seen, expected] = [{}, {}];
  for (const [className, entry] of cases) {
    const rowIds = (await master.find(className, entry.where, entry.options)).map(({ objectId }) => objectId).sort();
    assert.ok(rowIds.length > 0, `the fixture has ${entry.of} rows of ${className}`);
    const key = `${className}: ${entry.of}`;
    [seen[key], expected[key]] = [[], entry.readers.toSorted()];
    for (const [name, caller] of Object.entries(callers)) {
      const ids = await seenIds(caller, className, entry, rowIds);
      if (ids.length > 0) seen[key].push(ids.length === rowIds.length ? name : `${name} (some)`);
    }
    seen[key].sort();
  }
  assert.deepEqual(seen, expected);
}

const cases = Object.entries(READERS).flatMap(([className, entries]) => entries.map((entry) => [className, entry]));

test('each row is read by those whom its screens are for, and by nobody else', async () => {
  await checkReaders(cases.filter(([, { afterAWeek }]) => !afterAWeek));
});

test('a fellow member reads the whole row of a member; an officer the row of an applicant while it asks', async () => {
  const shown = ['CoinRewardCount', 'EquippedAlien', 'GuildCard', 'GuildId', 'JoinDate', 'KillRewardCount'];
  const row = [...shown, 'LastActiveDate', 'PlayerLevel', 'PlayerName', 'UserId'];
  const [fellow] = await member.find('GuildUser', { UserId: leader.id });
  assert.deepEqual(columnsOf(fellow), row);
  const [request] = await leader.find('GuildRequest', { GuildId }, { include: 'GuildUser' });
  assert.deepEqual([request.GuildUser.UserId, columnsOf(request.GuildUser)], [applicant.id, row]);
  assert.deepEqual(await member.find('GuildRequest', { GuildId }, { include: 'GuildUser' }), []);

  await leader.call('deleteJoinGuildRequest', { RequestId: request.objectId });
  await applicant.call('joinGuild', { GuildId: OtherGuildId });
  assert.deepEqual(await leader.find('GuildUser', { UserId: applicant.id }), []);
  assert.equal((await outsider.find('GuildUser', { UserId: applicant.id }))[0].GuildId, OtherGuildId);
});

// Each way that a player reads a guild's row: by its id, by a query, by either inside a batch, and by a query sent as
// a body.
const batched = async (caller, path, body) => {
  const [{ success }] = await caller.send('POST', 'batch', { requests: [{ method: 'GET', path, body }] });
  return success;
};
const GUILD_READS = {
  get: (caller) => caller.get('Guild', GuildId),
  query: async (caller) => (await caller.find('Guild', { objectId: GuildId }))[0],
  'get in a batch': (caller) => batched(caller, `/parse/classes/Guild/${GuildId}`),
  'query in a batch': async (caller) =>
    (await batched(caller, '/parse/classes/Guild', { where: { objectId: GuildId } })).results[0],
  'query as a body': async (caller) =>
    (await caller.send('POST', 'classes/Guild', { _method: 'GET', where: { objectId: GuildId } })).results[0],
};
const pick = (row, columns) => Object.fromEntries(columns.map((column) => [column, row[column]]));

test('others see of a guild its info, how many members it has and which are their friends', async () => {
  const others = { LeaderId: 'somebody', SubLeadIds: [], WarriorIds: [] };
  const views = [
    [outsider, { ...others, Members: [{}, {}] }],
    [friend, { ...others, Members: [{}, { id: member.id }] }],
    [leader, { LeaderId: leader.id, SubLeadIds: [], WarriorIds: [member.id] }],
  ];
  const { Members, ...whole } = await master.get('Guild', GuildId);
  for (const [caller, view] of views) {
    const shown = { ...whole, Members, ...view };
    for (const [how, read] of Object.entries(GUILD_READS)) {
      assert.deepEqual(await read(caller), shown, `${caller.id}, ${how}`);
    }
    // A query of some columns gets those alone.
    const [named] = await caller.find('Guild', { objectId: GuildId }, { keys: 'GuildName' });
    assert.deepEqual(named, pick(shown, ['objectId', 'createdAt', 'updatedAt', 'GuildName']), `${caller.id}, keys`);
    const [ranked] = await caller.callForJson('queryMyGuildRanking', { GuildId });
    assert.deepEqual([ranked.objectId, ranked.Members, ranked.LeaderId], [GuildId, shown.Members, shown.LeaderId]);
  }
  assert.equal(Members.length, 2);
});

// A pointer that a player stores in an Object or Array column of their own row would include any row it names.
test('a query includes by the pointer columns of the schema alone, so no stored pointer shows a hidden row', async () => {
  const guild = { __type: 'Pointer', className: 'Guild', objectId: GuildId };
  await outsider.save({ DataDict: { guild } });
  const own = `classes/_User/${outsider.id}`;
  const where = { objectId: outsider.id };
  const sent = { Receiver: pointerTo(outsider) };
  const includes = [
    [own, { include: 'DataDict.guild' }, 'a pointer in an Object column'],
    [own, { include: '*' }, 'every pointer'],
    [own, { includeAll: true }, 'every pointer'],
    [own, { include: 'PlayerName' }, 'a column that is no pointer'],
    ['classes/FriendRequest', { include: 'Sender.DataDict.guild' }, 'a pointer in the row of a pointer'],
    // Parse Server includes the path that a key passes through, as if the query named it.
    [own, { keys: 'DataDict.guild.Members' }, 'a key through a pointer in an Object column'],
    ['classes/_User', { where, keys: 'DataDict.guild.LeaderId,DataDict.guild.Members' }, 'keys of a find through it'],
    [
      'classes/FriendRequest',
      { where: sent, keys: 'Receiver.DataDict.guild.Members' },
      'a key through the row of a pointer',
    ],
  ];
  for (const [path, query, what] of includes) {
    const address = Object.entries(query).map(
      ([name, value]) => `${name}=${encodeURIComponent(JSON.stringify(value))}`,
    );
    await blocked(outsider.send('GET', `${path}?${address.join('&')}`), what);
    const batch = { requests: [{ method: 'GET', path: `/parse/${path}`, body: query }] };
    await blocked(outsider.send('POST', 'batch', batch), `${what}, in a batch`);
  }
  assert.deepEqual((await outsider.record()).DataDict, { guild }, 'the row keeps what it stores');
  // The answers hide columns where a find or a get answers them, which an include passes by.
  const pointers = Object.values(CLASSES).flatMap(({ fields = {} }) => Object.values(fields));
  const hiding = pointers.filter(({ targetClass }) => Object.hasOwn(HIDDEN_COLUMNS, targetClass));
  assert.deepEqual(hiding, [], 'no pointer column points to a class whose answers hide columns');
});

test('a player learns the guilds of their own friends only, and just which guild and the name', async () => {
  const asked = { UserIds: [member.id, outsider.id, applicant.id, victim.id] };
  assert.deepEqual(await friend.callForJson('queryFriendGuildUsers', asked), [
    { UserId: member.id, GuildId, PlayerName: 'Member' },
  ]);
  assert.deepEqual(await outsider.callForJson('queryFriendGuildUsers', asked), []);
  await blocked(nobody.call('queryFriendGuildUsers', asked));
  await blocked(friend.call('queryFriendGuildUsers', { UserIds: Array(101).fill(member.id) }));
});

// A newer server, whose migration has gained a statement since the database last migrated, as a new build's has.
const NEWER_SERVER = fileURLToPath(new URL('./support/migrationWithTrigger.mjs', import.meta.url));

test('the rows of members that a running server made without an ACL are mended as a newer one starts', async (t) => {
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  t.after(() => db.close());
  await db.query(`ALTER TABLE "GuildUser" DISABLE TRIGGER USER`);
  await db.query(`UPDATE "GuildUser" SET _rperm = NULL, _wperm = NULL WHERE "GuildId" = $1`, [GuildId]);
  await db.query(`ALTER TABLE "GuildUser" ENABLE TRIGGER USER`);
  // The others' rows hold their ACL, and the mend leaves them be: rewriting every row would lock every player's.
  const others = `SELECT "objectId", xmin::text FROM "GuildUser" WHERE "GuildId" IS DISTINCT FROM $1 ORDER BY 1`;
  const othersBefore = await db.query(others, [GuildId]);
  assert.ok(othersBefore.length > 0);
  assert.equal((await outsider.find('GuildUser', { GuildId })).length, 2);
  const serving = ['serve', '--home', backend.home, '--port', '0'];
  const restarted = outsider.via(await backend.addProcess(serving, NEWER_SERVER));
  assert.deepEqual(await restarted.find('GuildUser', { GuildId }), []);
  assert.equal((await member.via(restarted.settings.port).find('GuildUser', { GuildId })).length, 2);
  assert.deepEqual(await db.query(others, [GuildId]), othersBefore, 'the rows that held their ACL were not rewritten');
});

test('the rows of a past week are read as those of this one', async () => {
  await backend.operate(['clock', '--days', '7']);
  await member.call('claimChest');
  await checkReaders(cases.filter(([, { afterAWeek }]) => afterAWeek));
});
