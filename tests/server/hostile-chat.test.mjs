// A member who would fill what the others read: with bursts of every write that lands before other players, and with
// texts that would draw as something else. This backend keeps its limits, and a second process shares its database.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { setImmediate } from 'node:timers/promises';
import { declaredPaces, PACES, writesOfKind } from '../../server/cloud/policy.mjs';
import { BUSY_STATUS } from '../../server/database/busy.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { APPROVED, between, CLOSED, move, NEW, REJECTED } from './support/friends.mjs';
import { foundGuild, giveFoundingGems, guildDetails } from './support/guilds.mjs';

const TOO_FAST = 155;
const TOO_MANY_REQUESTS = 429;

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const secondPort = await backend.addProcess();
const { nobody, master } = backend;
const [founder, reader, victim, spammer] = await nobody.newPlayers('Founder', 'Reader', 'Victim', 'Spammer');
const GuildId = await foundGuild(founder, reader);

const forPlayers = (who) => Boolean(who?.['*'] || who?.requiresAuthentication);
const classesWhere = (players) =>
  Object.entries(CLASSES)
    .filter(([, { permissions = {} }]) => players(permissions))
    .map(([className]) => className);
const writableByPlayers = classesWhere(({ create, update }) => forPlayers(create) || forPlayers(update));
const deletableByPlayers = classesWhere((permissions) => forPlayers(permissions.delete));

const { functions } = cloudRegistry();
const WRITES = writesOfKind();
const sorted = (list) => [...list].sort();

test('every cloud function and every class that players write or delete is paced, unless only its writer reads it', () => {
  const paces = declaredPaces();
  const deletes = deletableByPlayers.map((className) => `delete ${className}`);
  assert.deepEqual(sorted(Object.keys(paces)), sorted([...functions, ...writableByPlayers, ...deletes]));
  for (const [write, pace] of Object.entries(paces)) {
    assert.ok(pace === 'own' || Object.hasOwn(PACES, pace), `${write} is paced as ${pace}`);
  }
  for (const [kind, writes] of Object.entries(WRITES)) assert.ok(writes.length > 0, `${kind} paces some write`);
});

// A class that the table paces, and that nothing else of the cloud code knows (support/classWithPace.mjs).
const WITH_PACED_CLASS = fileURLToPath(new URL('./support/classWithPace.mjs', import.meta.url));
// One backend of that table for the tests of its classes, started as the first of them needs it.
let withPacedClass;
const scratchBackend = async () =>
  (withPacedClass ??= await TestBackend.start({ limits: true, script: WITH_PACED_CLASS }));
after(() => withPacedClass?.stop());

test('a class that players write is paced as the table declares, though no trigger of its own paces it', async () => {
  const scratch = await scratchBackend();
  const [player] = await scratch.nobody.newPlayers('Pollster');
  const ask = (i) => ({ GuildId: 'g1', Question: `Which day, ${i}?` });
  const { most } = PACES.membership;
  for (let i = 0; i < most; i++) await player.create('GuildPoll', ask(i));
  await assert.rejects(player.create('GuildPoll', ask(most)), { code: TOO_FAST });
  const batched = await player.send('POST', 'batch', {
    requests: [{ method: 'POST', path: '/parse/classes/GuildPoll', body: ask(most + 1) }],
  });
  assert.equal(batched[0].error?.code, TOO_FAST);
  const [other] = await scratch.nobody.newPlayers('Voter');
  await other.create('GuildPoll', ask(0));
});

test('a change of a class that names its updates touches those alone, though no trigger holds it to them', async () => {
  const scratch = await scratchBackend();
  const [player] = await scratch.nobody.newPlayers('Editor');
  const poll = await player.create('GuildPoll', { GuildId: 'g1', Question: 'Which day?' });
  await player.update('GuildPoll', poll, { Question: 'Which night?' });
  const refused = { code: 119 };
  for (const change of [{ GuildId: 'g2' }, { Question: 'Why?', ACL: {} }]) {
    await assert.rejects(player.update('GuildPoll', poll, change), refused, JSON.stringify(change));
    const batch = { requests: [{ method: 'PUT', path: `/parse/classes/GuildPoll/${poll}`, body: change }] };
    await assert.rejects(player.send('POST', 'batch', batch), refused, `in a batch: ${JSON.stringify(change)}`);
  }
  const row = await scratch.master.get('GuildPoll', poll);
  assert.deepEqual([row.GuildId, row.Question], ['g1', 'Which night?']);
});

test('a class whose rows players delete paces the deletes as the table declares, though no trigger paces them', async () => {
  const scratch = await scratchBackend();
  const [player] = await scratch.nobody.newPlayers('Pinner');
  const { most } = PACES.membership;
  const pins = [];
  for (let i = 0; i <= most + 1; i++) pins.push(await player.create('GuildPin', { GuildId: 'g1' }));
  for (const pin of pins.slice(0, most)) await player.remove('GuildPin', pin);
  await assert.rejects(player.remove('GuildPin', pins[most]), { code: TOO_FAST });
  const batched = await player.send('POST', 'batch', {
    requests: [{ method: 'DELETE', path: `/parse/classes/GuildPin/${pins[most + 1]}` }],
  });
  assert.equal(batched[0].error?.code, TOO_FAST);
});

const spirit = JSON.stringify({ Value: 10, ItemType: 6, Tag: -1 });
const inThreeDays = { __type: 'Date', iso: new Date(Date.now() + 3 * 86_400_000).toISOString() };

// One attempt at each write, by `player`. The pace counts attempts, so the answer past it is all that matters.
const attempts = {
  FriendRequest: (player) => player.create('FriendRequest', between(player, victim)),
  GiftRequest: (player) => player.create('GiftRequest', { ...between(player, victim), Item: spirit }),
  GuildInvite: (player) =>
    player.create('GuildInvite', { SenderId: player.id, ReceiverId: victim.id, GuildId, ExpiryDate: inThreeDays }),
  sendChat: (player) => player.call('sendChat', { Message: 'Buy gems at my shop!' }),
  editGuild: (player) => player.call('editGuild', { GuildId, ...guildDetails({ GuildDesc: 'Ours' }) }),
  createGuild: (player) => player.call('createGuild', guildDetails()),
  joinGuild: (player) => player.call('joinGuild', { GuildId }),
};
const attempt = (write, player) =>
  (attempts[write] ?? ((caller) => caller.call(write, { GuildId, UserId: victim.id })))(player);

// Sends `count` requests, `send(i)`, 40 at once, and returns how each was settled.
async function inWaves(count, send) {
  const outcomes = [];
  for (let first = 0; first < count; first += 40) {
    const wave = Array.from({ length: Math.min(40, count - first) }, (_, i) => send(first + i));
    outcomes.push(...(await Promise.allSettled(wave)));
    // fetch gives a connection back to its pool a tick after its answer, so a wave sent at once would open new ones:
    // a process cuts those past the 64 that it takes from one address.
    await setImmediate();
  }
  return outcomes;
}

// Its writes, taken in turn, half of them through each process.
function burst(player, writes, count) {
  return inWaves(count, (i) => attempt(writes[i % writes.length], i % 2 ? player.via(secondPort) : player));
}

// A server under load may refuse a write as busy once it has waited its bound for the player's pace or guild, before
// the pace counted it or after.
const isBusy = (reason) => reason?.status === BUSY_STATUS;
// A write that one of the backend's limits also counts may meet that limit first, at the same height: it is then
// refused as too many requests.
const isTooFast = (reason) => reason?.code === TOO_FAST || reason?.status === TOO_MANY_REQUESTS;
const countOf = (outcomes, test) => outcomes.filter(({ reason }) => test(reason)).length;

test('a burst of each kind of shared write gets as far as its pace, across processes, and no further', async () => {
  for (const [kind, { most }] of Object.entries(PACES)) {
    const writes = WRITES[kind];
    const outcomes = await burst(spammer, writes, most + 5);
    const [tooFast, busy] = [countOf(outcomes, isTooFast), countOf(outcomes, isBusy)];
    // Only the attempts past the pace are refused for it, less those refused as busy before the pace counted them.
    assert.ok(tooFast <= 5 && tooFast + busy >= 5, `${kind}: ${tooFast} refused for the pace, ${busy} as busy`);
    for (const write of writes) {
      await assert.rejects(attempt(write, spammer), (reason) => isTooFast(reason), write);
    }
  }
});

// A friend request's pace counts the requests that a player sends, and sends again, not their answers to others'.
test('a player past the pace of friend requests still answers the requests of others, and sends none again', async () => {
  await assert.rejects(attempt('FriendRequest', spammer), { code: TOO_FAST });
  const askers = await nobody.newPlayers('Asker', 'OtherAsker');
  const [first, second] = await Promise.all(
    askers.map((asker) => asker.create('FriendRequest', between(asker, spammer))),
  );
  await move(spammer, first, APPROVED);
  await move(spammer, second, REJECTED);
  const [sent] = await master.find('FriendRequest', { Sender: between(spammer, victim).Sender, RequestState: NEW });
  await move(spammer, sent.objectId, CLOSED);
  await assert.rejects(move(spammer, sent.objectId, NEW), { code: TOO_FAST });
});

test('one member who floods the chat leaves the others their say', async () => {
  const [member] = await nobody.newPlayers('Flooder');
  await member.call('joinGuild', { GuildId });
  const outcomes = await inWaves(1000, (i) => member.call('sendChat', { Message: `line ${i}` }));
  const others = outcomes.filter(({ reason }) => reason && !isTooFast(reason) && !isBusy(reason));
  assert.deepEqual(
    others.map(({ reason }) => `${reason.status ?? reason.cause?.code} ${reason.message}`),
    [],
    'refused neither for the pace nor as busy',
  );
  const [answered, busy] = [countOf(outcomes, (reason) => !reason), countOf(outcomes, isBusy)];
  const { most } = PACES.chatLine;
  assert.ok(answered <= most && answered + busy >= most, `${answered} answered, ${busy} refused as busy`);
  const lines = await master.find('GuildChat', { GuildId, UserId: member.id }, { limit: 1000 });
  assert.equal(lines.length, answered);
  await assert.rejects(member.call('sendChat', { Message: 'One more.' }), { code: TOO_FAST });

  await reader.call('sendChat', { Message: 'Still here.' });
  const [newest] = await reader.find('GuildChat', { GuildId }, { order: '-createdAt', limit: 1 });
  assert.equal(newest.Message, 'Still here.');
});

const TABLE = JSON.parse(readFileSync(new URL('../support/shared-texts.json', import.meta.url), 'utf8')).map(
  ({ text, times = 1, shared }) => ({ text: text.repeat(times), shared }),
);
const NODE_ONLY = [
  { text: `Z${'\u0301'.repeat(199)}`, shared: false },
  { text: 'half \ud83d of a pair', shared: false },
  { text: `${'\u0301'}leading mark`, shared: true },
];

test('a chat line or a guild description that draws nothing is refused, as one of spaces is', async () => {
  const [writer] = await nobody.newPlayers('Blanker');
  await giveFoundingGems(writer);
  const writersGuild = await writer.call('createGuild', guildDetails({ GuildName: 'Blankers' }));
  const lines = [
    { text: '\u3000\u00a0 \u1680', drawn: false },
    { text: '\u3164'.repeat(200), drawn: false },
    { text: '\u115f\u1160'.repeat(100), drawn: false },
    { text: '\u2800'.repeat(200), drawn: false },
    { text: '\u3164 \u2800\uffa0', drawn: false },
    { text: '\u17B4\uFE0F \u180B', drawn: false },
    { text: `${'\u3164'.repeat(10)}!`, drawn: true },
  ];
  for (const { text, drawn } of lines) {
    const what = JSON.stringify(text);
    const writes = [
      () => writer.call('sendChat', { Message: text }),
      () => writer.call('editGuild', { GuildId: writersGuild, ...guildDetails({ GuildDesc: text }) }),
    ];
    for (const write of writes) {
      if (drawn) await write();
      else await assert.rejects(write(), { code: 141, message: 'ERR_INVALID_TEXT' }, what);
    }
  }
  // A guild may go without a description, as a chat line may not.
  await writer.call('editGuild', { GuildId: writersGuild, ...guildDetails({ GuildDesc: '' }) });
  await assert.rejects(writer.call('sendChat', { Message: '' }), { code: 141, message: 'ERR_INVALID_TEXT' });
});

test('a chat line and a guild description hold only characters that draw as themselves', async () => {
  const [writer] = await nobody.newPlayers('Writer');
  await giveFoundingGems(writer);
  const writersGuild = await writer.call('createGuild', guildDetails({ GuildName: 'Scribes' }));
  for (const { text, shared } of [...TABLE, ...NODE_ONLY]) {
    const what = JSON.stringify(text);
    const writes = [
      () => writer.call('sendChat', { Message: text }),
      () => writer.call('editGuild', { GuildId: writersGuild, ...guildDetails({ GuildDesc: text }) }),
    ];
    for (const write of writes) {
      if (shared) await write();
      else await assert.rejects(write(), { code: 141, message: 'ERR_INVALID_TEXT' }, what);
    }
    const [line] = await writer.find('GuildChat', { GuildId: writersGuild }, { order: '-createdAt', limit: 1 });
    const [guild] = await writer.find('Guild', { objectId: writersGuild });
    assert.equal(line?.Message === text && guild.GuildDesc === text, shared, what);
  }
});
