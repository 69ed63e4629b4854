// What many callers, each within its share, leave of one process for a player's own save: requests that cost the
// thread much, and saves of others' records that are refused, from many addresses at once.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { databasePools } from '../../server/host/databaseRoom.mjs';
import { bodyWeight } from '../../server/host/bodyBudget.mjs';
import { BATCH_ANSWERS, processRoom } from '../../server/host/fairShare.mjs';
import { MAX_BATCH_LENGTH } from '../../server/host/requestGuard.mjs';
import { measureJson } from '../../server/host/jsonBody.mjs';
import { TestBackend } from './support/backend.mjs';
import { foundGuild } from './support/guilds.mjs';
import { mostWaitingAtOnce } from './support/locks.mjs';
import { sendFrom } from './support/rawHttp.mjs';

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const { nobody, settings } = backend;
const [bystander, ...attackers] = await nobody.newPlayers('Bystander', ...range(10).map((i) => `Attacker${i}`));

// What an answer weighs, as a body does.
const weightOf = (answer) => {
  const text = Buffer.from(JSON.stringify(answer));
  return bodyWeight({ bytes: text.length, values: measureJson(text).values });
};

function range(count) {
  return Array.from({ length: count }, (_, i) => i);
}

// Each attacker at an address of its own, so that no share of one address binds them.
const attackerAt = (i) => `127.0.3.${1 + i}`;
const put = (from, caller, objectId, fields) =>
  sendFrom(from, {
    ...settings,
    path: `users/${objectId}`,
    body: JSON.stringify({ _method: 'PUT', ...fields }),
    session: caller.token,
  });

test("saves of another player's record take none of the places kept for one's own", async () => {
  const answered = [];
  const most = await mostWaitingAtOnce(settings.databaseUrl, 'GameData', async () => {
    // Reads from forty addresses fill what the others' requests may take of the process's room.
    const reads = range(80).map((i) =>
      sendFrom(`127.0.1.${1 + (i % 40)}`, { ...settings, path: 'classes/GameData', body: '{"_method":"GET"}' }),
    );
    await sleep(300);
    const refused = attackers.flatMap((attacker, i) =>
      range(2).map(() =>
        put(attackerAt(i), attacker, bystander.id, { Gold: 1 }).then(({ status }) => answered.push(status)),
      ),
    );
    await sleep(300);
    await bystander.save({ Gold: 2 });
    answered.push('the own save');
    await Promise.all([...reads, ...refused]);
  });
  const { turns, reserve } = processRoom(databasePools(settings));
  assert.ok(most >= 1 && most <= turns - reserve, `${most} reads at once`);
  assert.equal(answered[0], 'the own save', 'the refused saves waited with the reads');
  assert.deepEqual(new Set(answered.slice(1)), new Set([400]));
});

// A save of one's own record that weighs just under a unit: the most card lines of one unit's weight.
const CARD_LINES = { CardInventory: range(1990).map((i) => `12,9,2,1,4,${i},5,8;0:480,2:120;0:3`) };

test('saves that each cost the thread much run a few at a time, from however many addresses, beside a light one', async () => {
  const rows = [[`SELECT 1 FROM "_User" WHERE "objectId" = ANY($1) FOR UPDATE`, [attackers.map(({ id }) => id)]]];
  const answered = [];
  const most = await mostWaitingAtOnce(
    settings.databaseUrl,
    '_User',
    async () => {
      const saves = attackers.flatMap((attacker, i) =>
        range(2).map((n) =>
          put(attackerAt(i), attacker, attacker.id, { ...CARD_LINES, Gold: n }).then(() =>
            answered.push('a costly save'),
          ),
        ),
      );
      await sleep(300);
      await bystander.save({ Gold: 3 });
      answered.push('the light save');
      await Promise.all(saves);
    },
    rows,
  );
  const text = Buffer.from(JSON.stringify({ ...CARD_LINES, Gold: 1 }));
  const weight = bodyWeight({ bytes: text.length, values: measureJson(text).values });
  const { work } = processRoom(databasePools(settings));
  assert.ok(most >= 1 && most <= Math.floor(work / weight), `${most} costly saves at once`);
  assert.equal(answered[0], 'the light save', 'the light save waited behind the costly ones');
});

// What the game reads of its guild as its home opens, beside the batch that deletes a notice that waited for the player.
const readsOf = ({ id }, GuildId) => ({
  GuildChat: { GuildId },
  GuildReward: { GuildId },
  GuildInvite: { ReceiverId: id },
});

test("a player's batch beside their reads waits for none of them", async () => {
  const [player] = await nobody.newPlayers('Batcher');
  const GuildId = await foundGuild(player);
  const send = (path, body) =>
    sendFrom('127.0.4.1', { ...settings, path, body: JSON.stringify(body), session: player.token });
  for (const round of range(6)) {
    const started = Date.now();
    const timed = (what, sent) =>
      sent.then(({ status, message }) => ({ what, status, message, ms: Date.now() - started }));
    const batch = { requests: [{ method: 'DELETE', path: `/parse/classes/GuildNotice/gone${round}` }] };
    const answers = await Promise.all([
      timed('batch', send('batch', batch)),
      ...Object.entries(readsOf(player, GuildId)).map(([name, where]) =>
        timed(name, send(`classes/${name}`, { _method: 'GET', where, limit: 200 })),
      ),
    ]);
    for (const { what, status, message, ms } of answers) {
      assert.equal(status, 200, `round ${round}: ${what} answered ${status} ${message}`);
      assert.ok(ms < 1_000, `round ${round}: ${what} took ${ms} ms`);
    }
  }
});

test('what one batch answers weighs a few units at most, whatever its requests read, and the first answer is whole', async () => {
  const batchOf = (method, path) => ({
    requests: range(MAX_BATCH_LENGTH).map(() => ({ method, path: `/parse/${path}`, body: {} })),
  });
  const weigh = (answers) => answers.reduce((sum, { success }) => sum + (success ? weightOf(success) : 0), 0);
  // The game's tables, some 118 kB an answer, read without a session and with one; and the constants of guilds, a few
  // kB an answer, which fifty weigh less than the bound.
  for (const [caller, method, path] of [
    [nobody, 'GET', 'classes/GameData'],
    [bystander, 'GET', 'classes/GameData'],
    [bystander, 'POST', 'functions/getGuildConstants'],
  ]) {
    const answers = await caller.send('POST', 'batch', batchOf(method, path));
    const [one] = answers.filter(({ success }) => success);
    const whole = weightOf(one.success) * MAX_BATCH_LENGTH <= BATCH_ANSWERS.weight;
    const refused = answers.filter(({ error }) => error);
    assert.ok(weigh(answers) <= BATCH_ANSWERS.weight, `${path}: ${weigh(answers)} answered`);
    assert.equal(refused.length === 0, whole, `${path}: ${refused.length} refused`);
    for (const { error } of refused) assert.equal(error.code, 116, `${path}: ${error.error}`);
  }
});
