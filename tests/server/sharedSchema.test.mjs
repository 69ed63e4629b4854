// A process loads Parse Server's schema once for all its requests, and anew as soon as a class changes, here or in
// another process.

import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { TestBackend } from './support/backend.mjs';
import { between } from './support/friends.mjs';

const COUNTING = fileURLToPath(new URL('./support/schemaLoads.mjs', import.meta.url));
const FAULTS = fileURLToPath(new URL('./support/schemaFaults.mjs', import.meta.url));

// What the backend prints past `from` that matches `pattern`, waited for some seconds at most.
async function printed(backend, pattern, from = 0) {
  for (const until = Date.now() + 10_000; ; await sleep(10)) {
    const found = pattern.exec(backend.output.slice(from));
    if (found) return found;
    assert.ok(Date.now() < until, `the server printed nothing like ${pattern}`);
  }
}

// How many times the backend's first process has loaded the schema so far.
async function schemaLoads(backend) {
  const from = backend.output.length;
  process.kill(Number(/Schema loads at SIGUSR2 to (\d+)/.exec(backend.output)[1]), 'SIGUSR2');
  return Number((await printed(backend, /Schema loads so far: (\d+)\./, from))[1]);
}

// What a find of guilds by `reader` is answered: found, or the code of its refusal.
const findGuild = (reader) =>
  reader.find('Guild', {}).then(
    () => 'found',
    ({ code }) => code,
  );

// The permissions of `className` as they stand, and `change(permissions, more)`, which puts them back with
// `permissions` changed, and `more` of the class's change beside.
async function permissionsOf(backend, className) {
  const { classLevelPermissions } = await backend.master.send('GET', `schemas/${className}`);
  const change = (permissions, more = {}) =>
    backend.master.send('PUT', `schemas/${className}`, {
      classLevelPermissions: { ...classLevelPermissions, ...permissions },
      ...more,
    });
  return { classLevelPermissions, change };
}

// Sends the backend's first process `name`, and waits until it prints what `told` matches.
async function signal(backend, name, told) {
  const from = backend.output.length;
  process.kill(Number(/Schema faults at signals to (\d+)/.exec(backend.output)[1]), name);
  await printed(backend, told, from);
}

test("a player's requests of every kind share one load of the schema", async () => {
  const backend = await TestBackend.start({ script: COUNTING });
  try {
    const [player, friend] = await backend.nobody.newPlayers('Loader', 'Friend');
    const play = () => [
      player.record(),
      player.save({ Gold: 10 }),
      player.find('_User', { objectId: friend.id }, { keys: 'PlayerName' }),
      player.find('Guild', {}, { limit: '5' }),
      player.call('serverdate'),
      player.send('POST', 'batch', {
        requests: [{ method: 'PUT', path: `/parse/classes/_User/${player.id}`, body: { Gem: 1 } }],
      }),
    ];
    await Promise.all(play());
    const before = await schemaLoads(backend);
    for (let round = 0; round < 5; round++) await Promise.all(play());
    assert.equal((await schemaLoads(backend)) - before, 0, 'loads of 30 requests');
  } finally {
    await backend.stop();
  }
});

test('a class changed is loaded anew at once, in the process that changed it and in the others', async () => {
  const backend = await TestBackend.start();
  try {
    const otherPort = await backend.addProcess();
    const [player] = await backend.nobody.newPlayers('Reader');
    const readers = [player, player.via(otherPort)];
    const { classLevelPermissions, change } = await permissionsOf(backend, 'Guild');
    const permit = (find) => change({ find });
    // Each process has a load of its schema kept from the player's requests before.
    const finds = () => Promise.all(readers.map(findGuild));
    assert.deepEqual(await finds(), ['found', 'found']);
    await permit({});
    assert.equal(await finds().then(([here]) => here), 119, 'the process that changed it');
    // The other hears of the change from the database, at once but not within the request that made it.
    let elsewhere;
    for (const until = Date.now() + 5_000; elsewhere !== 119 && Date.now() < until; await sleep(50)) {
      [, elsewhere] = await finds();
    }
    assert.equal(elsewhere, 119, 'another process');
    await permit(classLevelPermissions.find);
    assert.equal(await finds().then(([here]) => here), 'found', 'put back');
  } finally {
    await backend.stop();
  }
});

test('a reload of the schema that fails leaves the next requests a load of their own', async () => {
  const backend = await TestBackend.start({ script: FAULTS });
  try {
    const [player] = await backend.nobody.newPlayers('Reader');
    await (await permissionsOf(backend, 'Guild')).change({ find: {} });
    const find = () => findGuild(player);
    assert.equal(await find(), 119);
    // A save of a column new to the class reloads the schema that the requests share, which fails here: the save is
    // refused, and Parse Server would leave that load with no class at all.
    await signal(backend, 'SIGUSR2', /Schema read fails next/);
    await assert.rejects(backend.master.update('_User', player.id, { ColumnNeverSeen: 1 }));
    assert.equal(await find(), 119, 'the class permissions still hold');
  } finally {
    await backend.stop();
  }
});

test('class permissions that are written before the rest of a change fails count at once', async () => {
  const backend = await TestBackend.start({ script: FAULTS });
  try {
    const [player] = await backend.nobody.newPlayers('Reader');
    const { change } = await permissionsOf(backend, 'Guild');
    const find = () => findGuild(player);
    await signal(backend, 'SIGWINCH', /Permissions write holds next/);
    // The permissions are written, and then the index, which names no column, is refused.
    const refused = assert.rejects(change({ find: {} }, { indexes: { byNothing: { NoSuchColumn: 1 } } }));
    await printed(backend, /Permissions write held/);
    // A load made meanwhile holds the permissions before.
    assert.equal(await find(), 'found');
    await signal(backend, 'SIGWINCH', /Permissions write goes on/);
    await refused;
    assert.equal(await find(), 119, 'the permissions written');
  } finally {
    await backend.stop();
  }
});

test('a class that protects fields by a pointer answers each query as though it were alone', async () => {
  const backend = await TestBackend.start();
  try {
    const [ann, bob] = await backend.nobody.newPlayers('Ann', 'Bob');
    await ann.create('FriendRequest', between(ann, bob));
    // Its sender sees every column; the others do not see its state.
    const protectedFields = { '*': ['RequestState'], 'userField:Sender': [] };
    await (await permissionsOf(backend, 'FriendRequest')).change({ protectedFields });
    const columns = async (keys) => {
      const [request] = await bob.find('FriendRequest', { Receiver: between(ann, bob).Receiver }, keys && { keys });
      return Object.keys(request)
        .filter((key) => ['Sender', 'Receiver', 'RequestState'].includes(key))
        .sort();
    };
    // Keys that leave the pointer out have Parse Server read it beside them, and leave it out of that answer alone.
    assert.deepEqual(await columns('Receiver'), ['Receiver']);
    assert.deepEqual(await columns(), ['Receiver', 'Sender']);
  } finally {
    await backend.stop();
  }
});
