// What a process at play leaves to the tests' processes: a context that every promise carries, which the checks of
// transactions and of secret lookups take (`MIRTHVANE_CHECK_TRANSACTIONS=1`), and nothing else may.

import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { after, test } from 'node:test';
import { logIn, visitFriends, visitGuild } from './bench/visits.mjs';
import { typicalSave } from './bench/population.mjs';
import { TestBackend } from './support/backend.mjs';
import { foundGuild } from './support/guilds.mjs';

const CONTEXTS_TOLD = fileURLToPath(new URL('./support/contextsTold.mjs', import.meta.url));
const backend = await TestBackend.start({ asPlayed: true, script: CONTEXTS_TOLD });
after(() => backend.stop());

test('a visit of the game, its batches and refusals open no context of promises in a process at play', async () => {
  const [leader] = await backend.nobody.newPlayers('Leader');
  const GuildId = await foundGuild(leader);
  const { player, wins } = await logIn(backend.nobody, 'visitor');
  await player.save({ PlayerName: 'Visitor', ...typicalSave(1) });
  await visitFriends(player, [leader.id]);
  await visitGuild(player, GuildId, wins);
  const batch = [{ method: 'GET', path: '/parse/classes/Guild', body: { where: { objectId: GuildId } } }];
  await player.send('POST', 'batch', { requests: batch });
  await assert.rejects(player.find('Guild', { GuildDesc: { $regex: 'x' } }), { code: 102 });
  assert.match(backend.output, /Contexts of promises are watched/);
  assert.doesNotMatch(backend.output, /context of promises was opened/);
});
