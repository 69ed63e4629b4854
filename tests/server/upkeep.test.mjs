// The recurring jobs carry on past a guild that fails in them: it is logged and left as it was, and the others are
// done.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Database } from '../../server/database/Database.mjs';
import { EMPTIED_GUILDS } from '../../server/database/guilds.mjs';
import { TestBackend } from './support/backend.mjs';
import { foundGuild } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { master, nobody } = backend;

async function guildWithAbsentLeader(name) {
  const [leader, member] = await nobody.newPlayers(`${name}Lead`, `${name}Pal`);
  return { GuildId: await foundGuild(leader, member), leader, member };
}

// Its leader's own row names no guild, so that the guild's leader is none of its members.
async function poison({ leader }) {
  const [row] = await master.find('GuildUser', { UserId: leader.id });
  await master.update('GuildUser', row.objectId, { GuildId: '' });
}

const leaderOf = async ({ GuildId }) => (await master.get('Guild', GuildId)).LeaderId;
const logOfEveryProcess = () => readFileSync(join(backend.home, 'backend.log'), 'utf8') + backend.output;
const timesLeft = ({ GuildId }) => logOfEveryProcess().split(`left guild ${GuildId} as it was`).length - 1;

test('the upkeep that replaces absent leaders goes on past a guild that fails in it', async () => {
  const guilds = [];
  for (const name of ['Ash', 'Birch', 'Cedar', 'Elm']) guilds.push(await guildWithAbsentLeader(name));
  const [poisoned, ...healthy] = guilds;
  await backend.operate(['clock', '--days', '15']);
  // The guilds are taken in the order of their last activity, so the poisoned one comes first.
  for (const { member } of guilds) await member.call('sendChat', { Message: 'Anyone here?' });
  await poison(poisoned);

  await master.send('POST', 'jobs/upkeep', {});
  const deadline = Date.now() + 20_000;
  const isDone = async () => (await Promise.all(healthy.map(leaderOf))).every((id, i) => id === healthy[i].member.id);
  while (!(await isDone()) && Date.now() < deadline) await sleep(100);
  assert.ok(await isDone(), 'the healthy guilds kept their absent leaders');
  assert.equal(await leaderOf(poisoned), poisoned.leader.id);
  assert.equal(timesLeft(poisoned), 1);
});

test('the hourly check of absent leaders runs in one process of those that start within the hour', async () => {
  const guild = await guildWithAbsentLeader('Fir');
  await backend.operate(['clock', '--days', '15']);
  await guild.member.call('sendChat', { Message: 'Anyone here?' });
  // Each run that reaches the guild logs it, and leaves it as it was for the next.
  await poison(guild);
  // The first process took this hour's turn at its start; the turns are forgotten, as at the start of an hour.
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  await db.query(`DELETE FROM "_RateCount"`);
  await db.close();

  await Promise.all([backend.addProcess(), backend.addProcess(), backend.addProcess()]);
  const deadline = Date.now() + 20_000;
  while (timesLeft(guild) === 0 && Date.now() < deadline) await sleep(100);
  // The others run their jobs as they start, as soon as the first.
  await sleep(3000);
  assert.equal(timesLeft(guild), 1);
});

test('the upkeep deletes the guilds that their last member left, with their roles, but for those a ranking names', async () => {
  const [hopper, stayer] = await nobody.newPlayers('Hopper', 'Stayer');
  const left = [];
  for (let i = 0; i < 3; i++) {
    left.push(await foundGuild(hopper));
    await hopper.call('leaveGuild', {});
  }
  const [ranked, ...forgotten] = left;
  const living = await foundGuild(stayer);
  await master.create('GuildLastRanking', { WeekId: '2020-01-06', Guilds: [{ guildId: ranked, totalScore: 1 }] });

  const db = Database.connect(backend.settings.databaseUrl, console.error);
  const rolesOf = async (ids) =>
    (
      await db.query(`SELECT "objectId" FROM "_Role" WHERE "objectId" = ANY($1)`, [
        ids.flatMap((id) => [`guild-${id}`, `officers-${id}`]),
      ])
    ).length;
  const guildsOf = async (ids) => (await db.query(`SELECT 1 FROM "Guild" WHERE "objectId" = ANY($1)`, [ids])).length;
  try {
    assert.equal(await rolesOf(left), 6);
    await master.send('POST', 'jobs/upkeep', {});
    const deadline = Date.now() + 20_000;
    while ((await guildsOf(forgotten)) > 0 && Date.now() < deadline) await sleep(100);
    assert.equal(await guildsOf(forgotten), 0);
    assert.equal(await rolesOf(forgotten), 0);
    assert.equal(await guildsOf([ranked, living]), 2);
    assert.equal(await rolesOf([ranked, living]), 4);
  } finally {
    await db.close();
  }
});

test('the upkeep finds the guilds to delete by an index of those without a leader, not by reading every guild', async () => {
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  const nodes = (node) => [node, ...(node.Plans ?? []).flatMap(nodes)];
  try {
    // A test's few guilds would be read whole by any plan that may; one that may not shows which index the purge takes.
    const [{ 'QUERY PLAN': plan }] = await db.transaction(async (tx) => {
      await tx.query('SET LOCAL enable_seqscan = off');
      return tx.query(`EXPLAIN (FORMAT JSON) ${EMPTIED_GUILDS}`);
    });
    const indexes = nodes(plan[0].Plan).flatMap((node) => node['Index Name'] ?? []);
    const leaderless = await db.query(
      `SELECT indexname FROM pg_indexes WHERE tablename = 'Guild' AND indexname = ANY($1) AND indexdef LIKE $2`,
      [indexes, `%WHERE ("LeaderId" = ''::text)`],
    );
    assert.equal(leaderless.length, 1, `the guilds are read by ${indexes.join(', ') || 'no index'}`);
  } finally {
    await db.close();
  }
});
