import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { CONSTANTS } from '../../server/cloud/guild/rules.mjs';
import { Database } from '../../server/database/Database.mjs';
import { KEPT_DAYS, KEPT_SAVES } from '../../server/database/recordTrigger.mjs';
import { TestBackend } from './support/backend.mjs';
import { Client, race, refused, standIn } from './support/Client.mjs';
import { APPROVED, DELETED, between, move } from './support/friends.mjs';
import { claimAllRewards, foundGuild, giveFoundingGems, guildDetails, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;
const secondPort = await backend.addProcess();

const versionOf = async (player) => (await player.record()).RecordVersion;
const DAY_MICROSECONDS = 24 * 3600 * 1e6;
// Writes a record in the database itself, where the trigger that keeps the saves is not asked.
async function writeUntriggered(sql, params) {
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  try {
    await db.transaction(async (tx) => {
      await tx.query(`SET LOCAL session_replication_role = replica`);
      await tx.query(sql, params);
    });
  } finally {
    await db.close();
  }
}
// Makes the saves of a device look as old as that, as days of play would.
const ageSaves = (player, devicePrefix, microseconds) =>
  writeUntriggered(
    `UPDATE "_User" SET "RecordSaves" = (SELECT jsonb_agg(CASE WHEN entry LIKE $2 || '%'
       THEN split_part(entry, '@', 1) || '@' || (split_part(entry, '@', 2)::bigint - $3)::text ELSE entry END)
       FROM jsonb_array_elements_text("RecordSaves") entry) WHERE "objectId" = $1`,
    [player.id, devicePrefix, microseconds],
  );
// As the game saves: on the version it holds, asking the answer for the new one.
const saveOn = (player, base, fields) =>
  player.save({ ...fields, RecordBase: base, RecordVersion: { __op: 'Increment', amount: 1 } });

test('a save goes in only on the version the row holds, and its answer names the next', async () => {
  const ann = await nobody.newPlayer('Ann');
  const first = await versionOf(ann);
  const { RecordVersion: second } = await saveOn(ann, first, { Gold: 10 });
  assert.ok(second > first);
  assert.equal(await versionOf(ann), second);

  await refused(saveOn(ann, first, { Gold: 99 }), 'RecordOutdated');
  await refused(saveOn(ann, second + 1, { Gold: 99 }), 'RecordOutdated');
  const record = await ann.record();
  assert.deepEqual([record.Gold, record.RecordVersion, record.RecordBase], [10, second, undefined]);
});

test("a sign-up's and a login's answer name the version that the row holds after it, which a save may build on", async () => {
  const identity = { authData: { gpgames: standIn('gpgames', crypto.randomUUID()) } };
  const signUp = await nobody.send('POST', 'users', identity);
  // A login with an outside identity stores its proof again, which moves the version.
  const login = await nobody.send('POST', 'users', identity);
  const player = new Client(backend.settings, { id: login.objectId, token: login.sessionToken });
  const name = { username: `${crypto.randomUUID()}@example.org`, password: 'a password' };
  await player.save(name);
  const byName = await nobody.send('POST', 'login', name);
  player.token = byName.sessionToken;
  for (const [road, { RecordVersion }] of Object.entries({ signUp, login, byName })) {
    assert.ok(Number.isSafeInteger(RecordVersion), road);
    if (road !== 'signUp') assert.ok(RecordVersion > signUp.RecordVersion, road);
  }
  assert.equal(byName.RecordVersion, await versionOf(player));
  await saveOn(player, byName.RecordVersion, { Gold: 3 });
});

test("a guest's link answers the version that it left where it was laid on the game's, on which a save builds", async () => {
  const link = async (guest, RecordBase) => {
    const id = crypto.randomUUID();
    const params = { objectId: guest.id, sessionToken: guest.token, username: id, authData: standIn('gpgames', id) };
    const { RecordVersion } = await guest.call('registerAnonymous', { ...params, RecordBase });
    assert.equal((await guest.record()).GPID, id);
    return RecordVersion;
  };
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  const linked = await link(ann, await versionOf(ann));
  assert.equal(linked, await versionOf(ann));
  await saveOn(ann, linked, { Gold: 3 });

  // Another copy saved since the version that the game holds: the link goes in, and names no version to build on.
  const held = await versionOf(bob);
  await bob.save({ Gem: 5 });
  assert.equal(await link(bob, held), undefined);
  assert.equal((await bob.record()).Gem, 5);
});

test('every other road that writes a record moves its version', async () => {
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  await foundGuild(ann, bob);
  await winLevel(ann, { KillCount: CONSTANTS.KillRequirement, Stamina: 5 });
  const roads = {
    'a save without a base': () => ann.save({ Gem: 3 }),
    'the master key': () => master.update('_User', ann.id, { Gem: 4 }),
    "cloud code's own SQL": () => claimAllRewards(ann),
  };
  for (const [road, write] of Object.entries(roads)) {
    const before = await versionOf(ann);
    await write();
    const after = await versionOf(ann);
    assert.ok(after > before, road);
    await refused(saveOn(ann, before, { Gold: 1 }), 'RecordOutdated', road);
  }
});

test('of saves built on one version at once, over two processes, exactly one goes in', async () => {
  const ann = await nobody.newPlayer('Ann');
  const base = await versionOf(ann);
  const saves = Array.from({ length: 12 }, (_, i) => saveOn(i % 2 ? ann.via(secondPort) : ann, base, { Gold: i }));
  assert.deepEqual(await race(saves), { succeeded: 1, refusals: ['RecordOutdated'] });
});

test('a save whose answer was lost is known by its id, however many other runs of any device saved since', async () => {
  const ann = await nobody.newPlayer('Ann');
  const idsOf = async () => (await ann.record()).RecordSaves.map((entry) => entry.split('@')[0]);
  // This copy's save goes in after another of its run, and its answer is lost; copies on another device then save,
  // one after the other.
  await ann.save({ RecordSave: 'phone:a:6' });
  const mine = await saveOn(ann, await versionOf(ann), { Gold: 1, RecordSave: 'phone:a:7' });
  let { RecordVersion: version } = mine;
  for (let i = 1; i <= 3; i++) {
    for (const copy of ['b', 'c']) {
      ({ RecordVersion: version } = await saveOn(ann, version, { Gold: 1, RecordSave: `tablet:${copy}:${i}` }));
    }
  }
  await ann.save({ Gem: 5 }); // a write that names no save changes nothing of them
  assert.deepEqual(await idsOf(), ['tablet:c:3', 'tablet:b:3', 'phone:a:7']);
  // Each save is kept with the version it was given.
  assert.ok((await ann.record()).RecordSaves.includes(`phone:a:7@${mine.RecordVersion}`));

  // However many runs of this device or another save since, each keeps its newest, and this run's save stays.
  for (const device of ['tablet', 'phone']) {
    for (let run = 0; run < 6; run++) await ann.save({ RecordSave: `${device}:run${run}:1` });
  }
  const runs = (device) => Array.from({ length: 6 }, (_, i) => `${device}:run${5 - i}:1`);
  assert.deepEqual(await idsOf(), [...runs('phone'), ...runs('tablet'), 'tablet:c:3', 'tablet:b:3', 'phone:a:7']);

  // No number of other devices pushes it out: only its age does.
  for (let other = 0; other < 40; other++) await ann.save({ RecordSave: `device${other}:x:1` });
  assert.ok((await idsOf()).includes('phone:a:7'));
  await ageSaves(ann, 'phone:', KEPT_DAYS * DAY_MICROSECONDS + 60e6);
  await ageSaves(ann, 'device0:', KEPT_DAYS * DAY_MICROSECONDS - 60e6);
  await ann.save({ RecordSave: 'last:x:1' });
  const { RecordSaves, RecordSave } = await ann.record();
  assert.equal(RecordSave, undefined);
  assert.ok(!RecordSaves.some((entry) => entry.startsWith('phone:')));
  assert.ok(RecordSaves.some((entry) => entry.startsWith('device0:')));
  assert.equal(RecordSaves.length, 1 + 6 + 2 + 40);
  await ann.save({ RecordSaves: ['forged:1'] });
  assert.deepEqual((await ann.record()).RecordSaves, RecordSaves);
});

test('a full list of saves drops its oldest, and the older save of this run first', async () => {
  const ann = await nobody.newPlayer('Ann');
  await ann.save({ RecordSave: 'phone:a:1' });
  const version = await versionOf(ann);
  const full = Array.from({ length: KEPT_SAVES }, (_, i) => `device${i}:x:1@${version}`);
  full[3] = `phone:a:1@${version}`;
  await writeUntriggered(`UPDATE "_User" SET "RecordSaves" = $2 WHERE "objectId" = $1`, [ann.id, JSON.stringify(full)]);

  await ann.save({ RecordSave: 'phone:a:2' });
  const next = await versionOf(ann);
  assert.deepEqual((await ann.record()).RecordSaves, [
    `phone:a:2@${next}`,
    ...full.filter((_, i) => i !== 3).slice(0, KEPT_SAVES - 1),
  ]);
  await ann.save({ RecordSave: 'tablet:b:1' });
  const kept = (await ann.record()).RecordSaves;
  assert.deepEqual(
    [kept.length, kept[0].split('@')[0], kept[1], kept.at(-1)],
    [KEPT_SAVES, 'tablet:b:1', `phone:a:2@${next}`, full.at(-2)],
  );
});

test('the run that saved last keeps the others as they stand, but for the oldest past the days kept or the length', async () => {
  const ann = await nobody.newPlayer('Ann');
  await ann.save({ RecordSave: 'phone:a:1' });
  const version = await versionOf(ann);
  const others = (count) => Array.from({ length: count }, (_, i) => `device${i}:x:1@${version}`);
  const aged = `device9:x:1@${version - KEPT_DAYS * DAY_MICROSECONDS - 60e6}`;
  // Each list starts with this run's last save, as a run's lists do, and ends as the case says.
  const cases = [
    { name: 'a full list', after: others(KEPT_SAVES - 1), kept: others(KEPT_SAVES - 1) },
    { name: 'its oldest past the days kept', after: [...others(9), aged], kept: others(9) },
    { name: 'longer than the row takes', after: others(KEPT_SAVES), kept: others(KEPT_SAVES - 1) },
  ];
  for (const [i, { name, after, kept }] of cases.entries()) {
    const list = [`phone:a:${i + 1}@${await versionOf(ann)}`, ...after];
    await writeUntriggered(`UPDATE "_User" SET "RecordSaves" = $2 WHERE "objectId" = $1`, [
      ann.id,
      JSON.stringify(list),
    ]);
    await ann.save({ RecordSave: `phone:a:${i + 2}` });
    assert.deepEqual((await ann.record()).RecordSaves, [`phone:a:${i + 2}@${await versionOf(ann)}`, ...kept], name);
  }
});

/** Gifts to `player` of givers named `senders`, as their saves would make them. */
async function giveGifts(player, senders) {
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  try {
    for (const sender of senders) {
      await db.query(
        `INSERT INTO "GiftRequest" ("objectId", "Sender", "Receiver", "createdAt", "updatedAt")
         VALUES (substr(md5(random()::text), 1, 10), $1, $2, now(), now())`,
        [sender, player.id],
      );
    }
  } finally {
    await db.close();
  }
}

test("no write credits a notice, a staff gift, an event box or a friend's gift that the record holds already", async () => {
  for (const column of ['Notices', 'GiftReceivedIds']) {
    const ann = await nobody.newPlayer('Ann');
    // A friend's gift is claimed of a giver who has one for the player.
    if (column === 'GiftReceivedIds') await giveGifts(ann, ['gift', 'box', 'new', 'notice']);
    await ann.save({ [column]: ['gift', 'box'] });
    const { RecordVersion: base } = await ann.record();
    const add = (...objects) => ({ [column]: { __op: 'Add', objects } });
    const twice = {
      'an append on the version it holds': () => saveOn(ann, base, add('gift')),
      'an append without a base': () => ann.save(add('box')),
      'a whole list': () => ann.save({ [column]: ['gift', 'box', 'box'] }),
      'one new entry twice': () => ann.save(add('new', 'new')),
      'the master key': () => master.update('_User', ann.id, add('gift')),
    };
    for (const [form, save] of Object.entries(twice)) await refused(save(), 'RecordOutdated', `${column}: ${form}`);
    assert.deepEqual((await ann.record())[column], ['gift', 'box']);
    await saveOn(ann, base, add('notice'));
    assert.deepEqual((await ann.record())[column].sort(), ['box', 'gift', 'notice']);
  }
});

test('a player can neither set the version nor keep a base, at a save or a sign-up', async () => {
  const ann = await nobody.newPlayer('Ann');
  const base = await versionOf(ann);
  await ann.save({ RecordVersion: 5 });
  const stored = await ann.record();
  assert.ok(stored.RecordVersion > base);
  assert.equal(stored.RecordBase, undefined);
  await refused(ann.save({ RecordBase: -1 }), 116);
  // A version near 2^53 would stop there, each one added lost to the double's rounding.
  const signUp = { username: 'frozen@example.org', password: 'right-password', RecordVersion: 2 ** 53 - 1 };
  await refused(nobody.signUp(signUp), 119);
  const [batched] = await nobody
    .send('POST', 'batch', { requests: [{ method: 'POST', path: '/parse/users', body: signUp }] })
    .catch((error) => [{ error }]);
  assert.equal(batched.error?.code, 119);
  assert.deepEqual(await master.find('_User', { username: signUp.username }), []);
});

test('a new row keeps the version it is written with only up to the clock, and every write moves it by one at least', async () => {
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  try {
    const insert = async (id, version) => {
      await db.insert('_User', { objectId: id, username: id, RecordVersion: version });
      return (await db.first('_User', { objectId: id })).RecordVersion;
    };
    // As a restore writes its rows: their versions are the clock's of their time.
    const restored = Date.now() * 1000 - 5e9;
    assert.equal(await insert('restored', restored), restored);
    const clock = Date.now() * 1000;
    const past = await insert('frozen', 2 ** 53 - 1);
    assert.ok(past >= clock && past < clock + 60e6, `${past} is the clock's`);
    for (const id of ['restored', 'frozen']) {
      let version = (await db.first('_User', { objectId: id })).RecordVersion;
      for (let i = 0; i < 3; i++) {
        await db.query(`UPDATE "_User" SET "Gold" = $2 WHERE "objectId" = $1`, [id, i]);
        const next = (await db.first('_User', { objectId: id })).RecordVersion;
        assert.ok(next >= version + 1, `${id}: ${next} after ${version}`);
        version = next;
      }
    }
  } finally {
    await db.close();
  }
});

test('a save under way when the oldest version is raised goes in, once', async (t) => {
  const ann = await nobody.newPlayer('Ann');
  const base = await versionOf(ann);
  await backend.operate(['version', '--current', '2.100.0', '--oldest', '2.100.0']);
  t.after(() => backend.operate(['version', '--current', '2.11.2', '--oldest', '0']));
  const { RecordVersion: next } = await saveOn(ann, base, { Gold: 5 });
  await refused(saveOn(ann, next, { Gold: 6 }), 'UpdateRequired');
  await refused(ann.save({ Gold: 6 }), 'UpdateRequired');
  await refused(saveOn(ann, base, { Gold: 6 }), 'RecordOutdated');
  assert.equal((await ann.record()).Gold, 5);
});

test('the oldest version that may save is never above the published one', async () => {
  for (const args of [
    ['--oldest', '2.12.0'],
    ['--current', '3.0', '--oldest', '3.1'],
  ]) {
    await assert.rejects(backend.operate(['version', ...args]), /cannot be above the published one/, args.join(' '));
  }
  const { params } = await master.send('GET', 'config');
  assert.deepEqual([params.Version, params.OldestVersion], ['2.11.2', '0']);
});

// As a restore of the records' rows alone writes one: the row as a backup held it, inserted again.
async function restoreRow(db, id, backedUp) {
  await db.query(`DELETE FROM "_User" WHERE "objectId" = $1`, [id]);
  await db.query(`INSERT INTO "_User" SELECT * FROM json_populate_record(NULL::"_User", $1)`, [backedUp]);
}

test('the first write on a restored record keeps the record as the restore left it, beside its version', async () => {
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  try {
    const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
    await ann.save({
      Gold: 10,
      LastLoginDate: { __type: 'Date', iso: '2026-12-30T08:15:42.125Z' },
      DataDict: { exp: 7, nested: { a: [1, 2] } },
      CardInventory: ['1;2;3;4'],
      DNA: '3,0,12',
    });
    const backedUpRecord = await ann.record();
    const [{ row: backedUp }] = await db.query(`SELECT row_to_json(u) AS row FROM "_User" u WHERE "objectId" = $1`, [
      ann.id,
    ]);
    await ann.save({ Gold: 20 });
    await restoreRow(db, ann.id, backedUp);
    assert.equal((await ann.record()).RecordRestored, undefined, 'a restore that nothing wrote on yet keeps none');

    // A copy that keeps its own record over the restored one names the version that it had confirmed.
    await ann.save({ Gem: 3, RecordHeld: 41 });
    const { RecordRestored: restored, RecordVersion: taken, RecordHeld } = await ann.record();
    assert.deepEqual([restored.version, restored.taken, restored.held], [backedUpRecord.RecordVersion, taken, [41]]);
    assert.equal(RecordHeld, undefined, 'the version held is never kept');
    for (const column of ['Gold', 'Gem', 'LastLoginDate', 'DataDict', 'CardInventory', 'DNA', 'PlayerName']) {
      assert.deepEqual(restored.record[column], backedUpRecord[column], column);
    }
    assert.equal(restored.record.RecordRestored, undefined);

    await ann.save({ Gem: 4 });
    await bob.save({ Gem: 4, RecordHeld: 5 });
    assert.deepEqual((await ann.record()).RecordRestored, restored, 'later writes keep it');
    assert.equal((await bob.record()).RecordRestored, undefined, 'a record never restored has none');
    await ann.save({ RecordHeld: 42, RecordHeldRecord: { Gold: 15 } });
    await ann.save({ RecordHeld: 40, RecordHeldRecord: { Gold: 12 } });
    restored.held.push(42, 40);
    restored.heldRecord = { version: 42, record: { Gold: 15 } };
    const kept = await ann.record();
    assert.deepEqual(
      kept.RecordRestored,
      restored,
      "each copy kept over it is listed, and the latest one's record kept",
    );
    assert.equal(kept.RecordHeldRecord, undefined, 'the record held is never kept as a column');
    assert.equal((await bob.get('_User', ann.id)).RecordRestored, undefined, 'no other player reads it');
    await ann.save({ RecordRestored: {}, RecordTable: 0 });
    assert.deepEqual((await ann.record()).RecordRestored, restored, 'no write sets it');
  } finally {
    await db.close();
  }
});

// Last, as the chest waits a week on the server's clock.
test('a write that credits, charges or befriends the caller answers its record, on which a save builds and keeps it', async () => {
  const [ann, bob, cay] = await nobody.newPlayers('Ann', 'Bob', 'Cay');
  const answerOf = (player, name, params = {}) => player.send('POST', `functions/${name}`, params);
  const guildOf = async (player) => (await player.find('GuildUser', { UserId: player.id }))[0].GuildId;
  let friendRequest;
  // By the columns of the caller's record that it changes: what comes first, and the write, which gives its answer.
  const roads = {
    "a guild's founding": [['Gem'], () => giveFoundingGems(ann), () => answerOf(ann, 'createGuild', guildDetails())],
    "a guild's rewards": [
      ['BoltSpark'],
      async () => {
        await bob.call('joinGuild', { GuildId: await guildOf(ann) });
        await winLevel(ann, { KillCount: CONSTANTS.KillRequirement, Stamina: 5 });
      },
      async () => {
        const rewards = await ann.find('GuildReward', { GuildId: await guildOf(ann) });
        return answerOf(ann, 'claimRewards', { RewardList: rewards.map(({ objectId }) => objectId) });
      },
    ],
    'a friendship made': [
      ['FriendIds'],
      async () => (friendRequest = await cay.create('FriendRequest', between(cay, ann))),
      () => move(ann, friendRequest, APPROVED),
    ],
    'a friendship ended': [
      ['FriendIds'],
      () => {},
      () => ann.send('POST', 'classes/FriendRequest', between(ann, cay, DELETED)),
    ],
    "a guild's chest": [
      ['Gold', 'GuildCoin', 'DNA'],
      () => backend.operate(['clock', '--days', '7']),
      () => answerOf(ann, 'claimChest'),
    ],
  };
  for (const [road, [columns, prepare, write]] of Object.entries(roads)) {
    await prepare();
    const before = await ann.record();
    const { OwnRecord: answered } = await write();
    const { sessionToken, ...record } = await ann.record();
    // As a GET of it answers, read after the write.
    assert.deepEqual(answered, record, road);
    const changed = (row) => columns.map((column) => row[column]);
    assert.notDeepEqual(changed(answered), changed(before), road);
    // The game's next save, built on what it took: its own change of Gem goes in over the write's, which stays.
    await saveOn(ann, answered.RecordVersion, { Gem: answered.Gem + 1 });
    const saved = await ann.record();
    assert.deepEqual(changed(saved), changed({ ...answered, Gem: answered.Gem + 1 }), road);
  }
  assert.deepEqual([(await ann.record()).FriendIds, (await cay.record()).FriendIds], [[], []]);
});
