// The benchmarks' visits send what the game sends, so that the server's refusals that they meet are the game's too.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { RECORD_COLUMNS } from '../../server/database/columnKinds.mjs';
import { KEPT_WIN_REPORTS, logIn, visitGuild } from './bench/visits.mjs';
import { TestBackend } from './support/backend.mjs';
import { foundGuild, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

test("a visit's win keeps the record's newest reports, as the game does, however many the record held", async () => {
  // The game itself never keeps more than the server takes.
  assert.ok(KEPT_WIN_REPORTS <= RECORD_COLUMNS.WinReports.maxItems);
  const [leader] = await backend.nobody.newPlayers('Leader');
  const GuildId = await foundGuild(leader);
  const { player } = await logIn(backend.nobody, 'regular');
  // As full as the server takes it, as the visits of an older bench left the record.
  await player.call('joinGuild', { GuildId });
  for (let n = 0; n < RECORD_COLUMNS.WinReports.maxItems; n++) await winLevel(player, { KillCount: 1 });
  await player.call('leaveGuild');
  for (let visit = 0; visit < 2; visit++) {
    const { player: again, wins } = await logIn(backend.nobody, 'regular');
    await visitGuild(again, GuildId, wins);
    const { WinReports } = await again.record();
    assert.equal(WinReports.length, KEPT_WIN_REPORTS);
    assert.deepEqual(WinReports.slice(0, -1), wins.slice(1 - KEPT_WIN_REPORTS));
    assert.equal(WinReports.at(-1).KillCount, 40);
  }
});
