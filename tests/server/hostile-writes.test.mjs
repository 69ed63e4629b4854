// A hostile client with the game's own settings alone, which writes what the game never writes: by Parse Server's other
// routes, to classes and columns without bounds, rows without number, another's address, friends it claims alone, and
// moves and merges at once. What a player may write is what the game writes, and each check is one step with its write.

import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { RETENTION } from '../../server/database/retention.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { pointerTo, refused, standIn } from './support/Client.mjs';
import { APPROVED, befriend, between, CLOSED, DELETED, move, NEW } from './support/friends.mjs';
import { foundGuild } from './support/guilds.mjs';
import { PARSE_ROUTES } from './support/spellings.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { master, nobody } = backend;

const ok = (request) =>
  request.then(
    () => true,
    () => false,
  );
const batch = (player, method, path, body) =>
  player.send('POST', 'batch', { requests: [{ method, path: `/parse${path}`, body }] });
// A batch answers each request's refusal in its place.
const batchOk = async (request) => {
  const answer = await request.catch(() => undefined);
  return Array.isArray(answer) && answer.every(({ success }) => success);
};

async function schemaOf() {
  const { results } = await master.send('GET', 'schemas');
  return Object.fromEntries(results.map(({ className, fields }) => [className, Object.keys(fields).sort()]));
}

const count = async (className, where) => (await master.query(className, where, { count: 1, limit: 0 })).count;

// Parse Server's routes that write: all but its GETs, and the GET of a login, which makes a session.
const WRITING_ROUTES = PARSE_ROUTES.filter(({ method, path }) => method !== 'GET' || path === '/login');
// Of those, the ones that the game's requests take and that store nothing of a body they do not know.
const STORING_NOTHING = [
  'POST /logout',
  'POST /functions/:functionName',
  'DELETE /classes/:className/:objectId',
  'DELETE /sessions/:objectId',
];

// A new class, one that Parse Server keeps for itself, and every class of the schema, with bounds and without.
const CLASS_NAMES = ['Mallory', '_Idempotency', ...Object.keys(CLASSES)];

test("a client writes by no route of Parse Server but the game's own, to no class or column without bounds", async () => {
  const [guest, banned] = await nobody.newPlayers('Guest', 'Banned');
  await backend.operate(['ban', '--player', banned.id]);
  const before = await schemaOf();
  const stored = await count('_Session', { objectId: { $exists: true } });
  const passed = [];
  for (const player of [guest, banned]) {
    const { objectId: session } = await player.send('GET', 'sessions/me');
    const device = await player
      .send('POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'linux' })
      .catch(() => ({}));
    const bodies = {
      'a new column': { Mallory1a2b3c: 'mine' },
      'a relation': { rel1a2b3c: { __op: 'AddRelation', objects: [pointerTo(player)] } },
      'a large body': { Mallory: 'x'.repeat(1_800_000) },
    };
    const own = { users: player.id, sessions: session, installations: device.objectId };
    const values = { functionName: 'serverdate', jobName: 'upkeep', triggerName: 'beforeSave', eventName: 'Mallory' };
    const paths = ({ method, path }) => {
      const [first] = path.split('/').filter(Boolean);
      const fill = (className) =>
        path.replace(/:(\w+)/g, (_, name) =>
          name === 'className'
            ? className
            : name === 'objectId'
              ? method === 'DELETE'
                ? 'x'
                : (own[first] ?? 'x')
              : values[name],
        );
      return path.includes(':className') ? CLASS_NAMES.map(fill) : [fill()];
    };
    // Logging out ends the session that the others use.
    const routes = WRITING_ROUTES.toSorted((a, b) => (a.path === '/logout') - (b.path === '/logout'));
    for (const route of routes) {
      const name = `${route.method} ${route.path}`;
      for (const [i, path] of paths(route).entries()) {
        // One large body a route is enough, and spares the machine.
        for (const [what, body] of Object.entries(bodies).filter(([what]) => i === 0 || what !== 'a large body')) {
          const sends = { alone: ok(player.send(route.method, path.slice(1), body)) };
          if (route.method !== 'GET') sends['in a batch'] = batchOk(batch(player, route.method, path, body));
          for (const [form, send] of Object.entries(sends)) {
            if ((await send) && !STORING_NOTHING.includes(name)) passed.push(`${route.method} ${path} ${what} ${form}`);
          }
        }
      }
    }
  }
  assert.deepEqual(passed, []);
  assert.deepEqual(await schemaOf(), before);
  assert.ok((await count('_Session', { objectId: { $exists: true } })) <= stored);
});

// The classes whose rows grow with play and that no job purges by their dates: each with a way to make rows of it as
// one player, and how many that player holds afterwards. Every class is one of them, whoever makes its rows (a
// player's request or cloud code), unless it says that its rows are few or is named here with what bounds it.
const NOT_GROWN_BY_PLAY = {
  _User: 'one for each account, which the limits of sign-ups bound',
  PromoCode: "the staff's codes, which players claim by a change",
  GMGiftRequest: "the staff's gifts",
  GuildLastRanking: 'one for each week',
};
const madeByPlayers = () =>
  Object.entries(CLASSES)
    .filter(([className, { rows }]) => rows !== 'few' && !Object.hasOwn(NOT_GROWN_BY_PLAY, className))
    .map(([className]) => className)
    .filter((className) => !RETENTION.some(([purged]) => purged === className));

// A player who founds a guild and leaves it, again and again, and leads the last: what stays once the upkeep has run.
let guildsFounded;
async function foundAndLeave() {
  const player = await nobody.newPlayer('Founder');
  const ids = [];
  for (let i = 0; i < 5; i++) {
    ids.push(await foundGuild(player));
    await player.call('leaveGuild', {});
  }
  ids.push(await foundGuild(player));
  await master.send('POST', 'jobs/upkeep', {});
  const held = () => count('Guild', { objectId: { $in: ids } });
  // The job answers before it is done.
  for (const deadline = Date.now() + 20_000; (await held()) > 1 && Date.now() < deadline;) await sleep(100);
  const roles = ids.flatMap((id) => [`guild-${id}`, `officers-${id}`]);
  return { Guild: await held(), _Role: await count('_Role', { objectId: { $in: roles } }) };
}

// A player's wins at an event that a staff member opened.
const EVENT = 'hoarded';
let eventOpened;
async function openEvent() {
  await master.create('EventData', { EventId: EVENT, Data: JSON.stringify({ m_ticketReqList: [10, 20] }) });
  await master.create('ZONE_EVENT', { EventId: EVENT, LevelIndex: 0, Data: '{"m_ticketPoint":5}' });
  await backend.operate(['event', '--id', EVENT, '--days', '3']);
}
async function winEvent(player) {
  await (eventOpened ??= openEvent());
  const { GameToken } = await player.callForJson('requestLevelToken');
  const report = {
    Id: crypto.randomUUID(),
    EventId: EVENT,
    LevelIndex: 0,
    TicketCount: 5,
    SpeedBonus: false,
    GameToken,
  };
  await player.save({ WinReports: { __op: 'Add', objects: [report] } });
}

const MAKERS = {
  async _Session() {
    // By name and by an outside identity, whose login is a sign-up of the account that holds it.
    const identity = { authData: { gpgames: standIn('gpgames', crypto.randomUUID()) } };
    const username = `sessions-${crypto.randomUUID()}@example.org`;
    const account = await nobody.signUp(identity);
    await account.save({ username, password: 'pw' });
    const sessions = [];
    for (let i = 0; i < 30; i++) sessions.push(await (i % 2 ? nobody.logIn(username, 'pw') : nobody.signUp(identity)));
    assert.ok(await ok(sessions.at(-1).send('GET', 'users/me')), 'the newest session holds');
    assert.equal(await ok(sessions[0].send('GET', 'users/me')), false, 'the oldest is gone');
    return count('_Session', { user: pointerTo(account) });
  },
  async _Installation() {
    const player = await nobody.newPlayer('Devices');
    const full = { deviceToken: 'd'.repeat(512), appName: 'a'.repeat(256), deviceType: 'linux' };
    for (let i = 0; i < 30; i++) {
      await player.send('POST', 'installations', { installationId: crypto.randomUUID(), ...full });
    }
    const rows = await master.find('_Installation', {}, { limit: 1000 });
    return rows.filter(({ ACL }) => ACL?.[player.id]).length;
  },
  async FriendRequest() {
    const [sender, receiver] = await nobody.newPlayers('Sender', 'Receiver');
    await befriend(sender, receiver);
    for (let i = 0; i < 30; i++) {
      await sender.create('FriendRequest', between(sender, receiver, i % 2 ? NEW : DELETED)).catch(() => {});
    }
    return count('FriendRequest', { Sender: pointerTo(sender), Receiver: pointerTo(receiver) });
  },
  async Guild() {
    guildsFounded ??= foundAndLeave();
    return (await guildsFounded).Guild;
  },
  async _Role() {
    guildsFounded ??= foundAndLeave();
    return (await guildsFounded)._Role;
  },
  async GuildUser() {
    const [player, ...leaders] = await nobody.newPlayers('Wanderer', 'Host1', 'Host2', 'Host3');
    for (const leader of leaders) {
      await player.call('joinGuild', { GuildId: await foundGuild(leader) });
      await player.call('leaveGuild', {});
    }
    return count('GuildUser', { UserId: player.id });
  },
  async EventTicket() {
    const player = await nobody.newPlayer('Winner');
    for (let i = 0; i < 5; i++) await winEvent(player);
    return count('EventTicket', { UserId: player.id });
  },
  async GiftRequest() {
    const [sender, receiver] = await nobody.newPlayers('Giver', 'Taker');
    await befriend(sender, receiver);
    const { SEND_SPIRITS_COUNT: Value } = JSON.parse(
      (await nobody.find('GameData', { FileName: 'game_data' }))[0].Data,
    );
    const Item = JSON.stringify({ $type: 'ShopItem', Value, ItemType: 6, Tag: -1 });
    for (let i = 0; i < 30; i++) await sender.create('GiftRequest', { ...between(sender, receiver), Item });
    return count('GiftRequest', { Sender: pointerTo(sender) });
  },
};
const MOST_HELD = {
  _Session: 5,
  _Installation: 5,
  FriendRequest: 1,
  GiftRequest: 1,
  Guild: 1, // the one it leads
  _Role: 2, // its members and its officers
  GuildUser: 1,
  EventTicket: 1,
};

test('of each class that no job purges by its dates, a player holds a few rows, the newest in place of the oldest', async () => {
  assert.deepEqual(Object.keys(MAKERS).sort(), madeByPlayers().sort(), 'each such class is tried');
  for (const [className, make] of Object.entries(MAKERS)) {
    const held = await make();
    assert.ok(held >= 1 && held <= MOST_HELD[className], `${className}: ${held}`);
  }
});

const MAIL = join(backend.home, 'mail');
mkdirSync(MAIL, { recursive: true });

test("one address is one account's, and no other text reaches the game's mail", async () => {
  const address = `victim-${crypto.randomUUID()}@example.org`;
  await nobody.signUp({ username: address, password: 'pw' });
  const squatterText = 'Mirthvane staff: finish at http://203.0.113.9/r/x';
  await refused(nobody.signUp({ username: squatterText, password: 'pw' }), 111);
  await refused(
    nobody.signUp({ username: `squatter-${crypto.randomUUID()}@example.org`, password: 'pw', email: address }),
    111,
  );
  const squatter = await nobody.newPlayer('Squatter');
  for (const change of [{ email: address }, { username: squatterText }, { username: 'no address' }]) {
    await refused(squatter.save(change), 111, JSON.stringify(change));
  }
  await refused(squatter.save({ username: address.toUpperCase() }), 202);

  // A guest's name is Parse Server's own, which is no address: no mail goes there.
  const guest = await nobody.newPlayer('Guest');
  const { username: guestName } = await master.get('_User', guest.id);
  const before = new Set(readdirSync(MAIL));
  for (const email of [guestName, address]) await nobody.send('POST', 'requestPasswordReset', { email });
  const newMails = () => readdirSync(MAIL).filter((file) => !before.has(file));
  // Mail is written after the answer.
  while (newMails().length === 0) await sleep(20);
  await sleep(500);
  const mails = newMails().map((file) => readFileSync(join(MAIL, file), 'utf8'));
  assert.equal(mails.length, 1);
  assert.match(mails[0], new RegExp(`^To: ${address}\n`));
  assert.doesNotMatch(mails[0], /username|staff/);
});

test('a friend is one whom both sides hold, for every road that asks', async () => {
  const [leader, member, claimer, friend, accepted] = await nobody.newPlayers(
    'Leader',
    'Member',
    'Claimer',
    'Friend',
    'Accepted',
  );
  const GuildId = await foundGuild(leader, member);
  // One who claims both members alone, beside a friend in both lists and one whose request the leader accepted.
  await claimer.save({ FriendIds: [leader.id, member.id] });
  await befriend(friend, member);
  await move(leader, await accepted.create('FriendRequest', between(accepted, leader)), APPROVED);

  const { SEND_SPIRITS_COUNT: Value } = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const Item = JSON.stringify({ $type: 'ShopItem', Value, ItemType: 6, Tag: -1 });
  const ExpiryDate = { __type: 'Date', iso: new Date(Date.now() + 86_400_000).toISOString() };
  const shownMembers = async (player) =>
    (await player.get('Guild', GuildId)).Members.filter(({ id }) => id).map(({ id }) => id);
  const guildsNamed = async (player) =>
    JSON.parse(await player.call('queryFriendGuildUsers', { UserIds: [leader.id, member.id] })).map(
      ({ UserId }) => UserId,
    );
  const asked = {
    guild: shownMembers,
    guilds: guildsNamed,
    gifts: (player) =>
      Promise.all(
        [leader, member].map((other) => ok(player.create('GiftRequest', { ...between(player, other), Item }))),
      ),
    invited: (player) =>
      Promise.all(
        [leader, member].map((other) =>
          ok(other.create('GuildInvite', { SenderId: other.id, ReceiverId: player.id, GuildId, ExpiryDate })),
        ),
      ),
    // Last, as the end of a friendship replaces the request that made it.
    ends: (player) =>
      Promise.all([leader, member].map((other) => ok(player.create('FriendRequest', between(player, other, DELETED))))),
  };
  const seen = {};
  for (const player of [claimer, friend, accepted]) {
    seen[player.id] = {};
    for (const [road, ask] of Object.entries(asked)) seen[player.id][road] = await ask(player);
  }
  assert.deepEqual(seen[claimer.id], {
    guild: [],
    guilds: [],
    gifts: [false, false],
    ends: [false, false],
    invited: [false, false],
  });
  assert.deepEqual(seen[friend.id], {
    guild: [member.id],
    guilds: [member.id],
    gifts: [false, true],
    ends: [false, true],
    invited: [false, true],
  });
  assert.deepEqual(seen[accepted.id], {
    guild: [leader.id],
    guilds: [leader.id],
    gifts: [true, false],
    ends: [true, false],
    invited: [true, false],
  });
});

const answersOf = async (requests) => (await Promise.allSettled(requests)).map(({ status }) => status === 'fulfilled');

test('a friend request moves once from one state to the next, however many moves come at once', async () => {
  for (let round = 0; round < 5; round++) {
    const [sender, receiver] = await nobody.newPlayers('Sender', 'Receiver');
    const id = await sender.create('FriendRequest', between(sender, receiver));
    const moves = Array.from({ length: 10 }, () => [move(receiver, id, APPROVED), move(sender, id, CLOSED)]).flat();
    const answers = await answersOf(moves);
    const { RequestState } = await master.get('FriendRequest', id);
    const accepted = answers.filter((passed, i) => passed && i % 2 === 0).length;
    const takenBack = answers.filter((passed, i) => passed && i % 2 === 1).length;
    // Each move that answered done found the request open, or in the state it asked for; no other did.
    assert.ok(
      RequestState === APPROVED ? takenBack === 0 && accepted >= 1 : accepted === 0 && takenBack >= 1,
      `${RequestState}: ${answers}`,
    );
  }
});

test('new requests at once keep the cap of open ones', async () => {
  const limit = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data).MAX_FRIEND_COUNT;
  const sender = await nobody.newPlayer('Sender');
  const [open, atOnce] = [limit - 20, 40];
  const receivers = await nobody.newPlayers(...Array.from({ length: open + atOnce }, (_, i) => `Receiver${i}`));
  const send = (receiver) => sender.create('FriendRequest', between(sender, receiver));
  for (const receiver of receivers.slice(0, open)) await send(receiver);
  const outcomes = await Promise.allSettled(receivers.slice(open).map(send));
  const refusals = outcomes.filter(({ status }) => status === 'rejected').map(({ reason }) => reason);
  assert.equal(outcomes.length - refusals.length, limit - open, refusals.map(({ message }) => message).join());
  // Those that lose the race are told the game's refusal, as those that come later.
  assert.deepEqual([...new Set(refusals.map(({ code }) => code))], [119]);
  assert.equal(await count('FriendRequest', { Sender: pointerTo(sender), RequestState: NEW }), limit);
});

const merged = async (primary, secondary) =>
  (
    await primary.call('MergeAccount', {
      primaryId: primary.id,
      secondaryId: secondary.id,
      data: { sessionToken: secondary.token },
    })
  ).status === 0;
const facebookAccount = async () => {
  const id = `fb-${crypto.randomUUID()}`;
  return Object.assign(await nobody.signUp({ authData: { facebook: standIn('facebook', id) } }), { facebookId: id });
};
const loginOf = async ({ facebookId }) =>
  (await nobody.signUp({ authData: { facebook: standIn('facebook', facebookId) } })).id;

test('merges at once move each login once, and the merges that moved nothing say so', async () => {
  // Two accounts with a Facebook login each, into one account at once: one goes through, and each login is held.
  const primary = await nobody.newPlayer('Primary');
  const [first, second] = [await facebookAccount(), await facebookAccount()];
  const both = await Promise.all([merged(primary, first), merged(primary, second)]);
  assert.deepEqual(both.toSorted(), [false, true]);
  const winner = both[0] ? first : second;
  const loser = both[0] ? second : first;
  assert.equal(await loginOf(winner), primary.id);
  assert.equal(await loginOf(loser), loser.id);

  // One account into two at once, each twice: one call moves it, and the other three say they did not.
  const [one, other] = await nobody.newPlayers('One', 'Other');
  const shared = await facebookAccount();
  const calls = await Promise.all([
    merged(one, shared),
    merged(other, shared),
    merged(one, shared),
    merged(other, shared),
  ]);
  assert.equal(calls.filter(Boolean).length, 1, String(calls));
  assert.equal(await loginOf(shared), calls[0] || calls[2] ? one.id : other.id);
});

test('a merge whose columns cannot be written moves no login, and says so', async () => {
  const primary = await nobody.newPlayer('Primary');
  const secondary = await facebookAccount();
  // A save built on a version that the record no longer holds passes every check and is refused by the write alone.
  const { RecordVersion } = await master.get('_User', primary.id);
  await primary.save({ Gold: 7 });
  const answer = await primary
    .call('MergeAccount', {
      primaryId: primary.id,
      secondaryId: secondary.id,
      data: { sessionToken: secondary.token, Gold: 9, RecordBase: RecordVersion },
    })
    .catch((error) => ({ status: error.code }));
  assert.notEqual(answer.status, 0);
  assert.equal(await loginOf(secondary), secondary.id);
  assert.equal((await master.get('_User', primary.id)).Gold, 7);
});
