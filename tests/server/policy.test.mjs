// A cloud function is registered only with its whole policy, each class that players write declares its pace, and each
// class that players query by a secret declares the limits of the guesses.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { MINUTE } from '../../server/shared/time.mjs';
import { defineFunction, defineJob, defineTrigger } from '../../server/cloud/calls.mjs';
import { checkClassRows, checkClassSecrets, declareFunction } from '../../server/cloud/policy.mjs';
import { Database } from '../../server/database/Database.mjs';
import { CHECK_TRANSACTIONS } from '../../server/database/checks.mjs';
import { TestBackend } from './support/backend.mjs';

test('a cloud function whose policy is not whole is refused at registration', () => {
  const limit = { name: 'tries', per: 'player', count: 5, window: MINUTE };
  const refused = [
    [{ caller: 'player' }, /declares no pace/],
    [{ caller: 'player', pace: 'often' }, /unknown pace often/],
    [{ pace: 'own' }, /declares no caller/],
    [{ caller: 'someone', pace: 'own' }, /unknown caller/],
    [{ caller: 'anyone', pace: 'chatLine' }, /paces a caller that is no player/],
    [{ caller: 'player', pace: 'own', cost: 3 }, /declares cost, which no policy has/],
    [{ caller: 'player', pace: 'own', limits: [{ ...limit, per: 'everyone' }] }, /declares a limit/],
    [{ caller: 'player', pace: 'own', limits: [{ ...limit, count: 0 }] }, /declares a limit/],
    // A secret is guessed at only so often, by the function's limits.
    [{ caller: 'player', pace: 'own', secret: 'gift code' }, /looks up the secret gift code without a limit/],
    [{ caller: 'player', pace: 'own', secret: 'gift code', limits: [] }, /without a limit/],
    [{ caller: 'player', pace: 'own', secret: '', limits: [limit] }, /declares a secret without a name/],
    [{ caller: 'player', pace: 'own', limits: [{ ...limit, secret: 'gift code' }] }, /a limit with secret/],
    [undefined, /declares no caller/],
  ];
  for (const [policy, fault] of refused) {
    assert.throws(() => declareFunction('probe', policy), fault, JSON.stringify(policy));
  }
});

test('a job is refused at registration without its whole policy, and a trigger without a class of the table', () => {
  const refused = [
    [() => defineJob('probe', { caller: 'master' }, () => {}), /cloud job probe declares no pace/],
    [() => defineJob('probe', { caller: 'player', pace: 'own' }, () => {}), /called by the master key alone/],
    [() => defineTrigger({}, 'beforeSave', 'GuildPoll', () => {}), /trigger beforeSave GuildPoll is of no class/],
  ];
  for (const [register, fault] of refused) assert.throws(register, fault);
});

test('a class that players query by a secret is refused at load without a limit of the guesses', () => {
  const players = { requiresAuthentication: true };
  const limit = { name: 'codes', per: 'player', count: 5, window: MINUTE };
  const entry = (secret, permissions = { find: players }) => ({
    fields: { Code: { type: 'String' } },
    permissions,
    secrets: { 'gift code': secret },
  });
  const refused = [
    [entry({ columns: ['Code'] }), /looked up by the secret gift code without a limit/],
    [entry({ columns: ['Code'], limits: [] }), /without a limit/],
    [entry({ columns: ['Code'], limits: [{ ...limit, count: 0 }] }), /declares a limit/],
    [entry({ columns: ['Cod'], limits: [limit] }), /keeps the secret gift code in Cod/],
    [entry({ column: 'Code', limits: [limit] }), /declares column of the secret/],
    // Only the functions that declare it look up the secret of a class that no player queries, with their own limits.
    [entry({ columns: ['Code'], limits: [limit] }, {}), /limits guesses at gift code that no query makes/],
  ];
  for (const [declared, fault] of refused) {
    assert.throws(() => checkClassSecrets('Probe', declared), fault, JSON.stringify(declared.secrets));
  }
  checkClassSecrets('Probe', entry({ columns: ['Code'], limits: [limit] }));
  checkClassSecrets('Probe', entry({ columns: ['Code'] }, {}));
});

test('a class is refused at load where players make rows it says are few, or where it walks a key without its readers', () => {
  const few = (create) => ({ rows: 'few', permissions: { find: { '*': true }, create } });
  const walked = { rows: 'walked', page: 100 };
  const refused = [
    [few({ '*': true }), undefined, /says its rows are few, which players make/],
    [few({ requiresAuthentication: true }), undefined, /says its rows are few, which players make/],
    [walked, undefined, /walks the rows of a key without saying who reads them/],
    [walked, { GuildId: 'role:guild' }, /walks the rows of a key without saying who reads them/],
  ];
  for (const [entry, readers, fault] of refused) {
    assert.throws(() => checkClassRows('Probe', entry, readers), fault, JSON.stringify(entry));
  }
  checkClassRows('Probe', few({ 'role:staff': true }));
  checkClassRows('Probe', { permissions: { create: { requiresAuthentication: true } } });
  checkClassRows('Probe', walked, { GuildId: (id) => `role:guild-${id}` });
});

test('a cloud function that looks a secret up without declaring it fails at its first call', async () => {
  process.env[CHECK_TRANSACTIONS] = '1'; // as in the tests' processes
  const defined = new Map();
  class ParseError extends Error {
    static INTERNAL_SERVER_ERROR = 1;
    constructor(code, message) {
      super(message);
      this.code = code;
    }
  }
  globalThis.Parse = { Error: ParseError, Cloud: { define: (name, handler) => defined.set(name, handler) } };
  const db = new Database({ query: async () => ({ rows: [] }) });
  const limits = [{ name: 'tokens', per: 'player', count: 5, window: MINUTE }];
  const anyone = { caller: 'anyone', pace: 'own' };
  // A game token's row, found by its token, and found by the player who holds it.
  const spend = () => db.remove('GuildGameToken', { Token: 'guess' });
  const held = () => db.all('GuildGameToken', { UserId: 'player' });
  defineFunction(db, 'spendUndeclared', anyone, spend);
  defineFunction(db, 'spendOtherSecret', { ...anyone, secret: 'gift code', limits }, spend);
  defineFunction(db, 'spendDeclared', { ...anyone, secret: 'game token', limits }, spend);
  defineFunction(db, 'listHeld', anyone, held);
  for (const name of ['spendUndeclared', 'spendOtherSecret']) {
    await assert.rejects(
      defined.get(name)({ params: {} }),
      (error) => /looks up the secret game token of GuildGameToken without declaring it/.test(error.cause?.message),
      name,
    );
  }
  for (const name of ['spendDeclared', 'listHeld']) assert.deepEqual(await defined.get(name)({ params: {} }), [], name);
  // Work of no function, such as the upkeep's, looks up as it needs.
  assert.deepEqual(await spend(), []);
});

test("a cloud function that declares no policy is the master key's alone, called alone and in a batch", async () => {
  const script = fileURLToPath(new URL('./support/functionWithoutPolicy.mjs', import.meta.url));
  const backend = await TestBackend.start({ limits: true, script });
  try {
    const [player] = await backend.nobody.newPlayers('Prober');
    const call = { method: 'POST', path: '/parse/functions/undeclaredProbe', body: {} };
    const outcome = (sent) =>
      sent.then(
        (answer) => (Array.isArray(answer) ? (answer[0].success?.result ?? answer[0].error.code) : answer.result),
        ({ status, code }) => `${status} ${code}`,
      );
    const roads = (caller) => [
      outcome(caller.send('POST', 'functions/undeclaredProbe', {})),
      outcome(caller.send('POST', 'batch', { requests: [call] })),
    ];
    assert.deepEqual(await Promise.all([...roads(player), ...roads(backend.nobody)]), Array(4).fill('403 119'));
    assert.deepEqual(await Promise.all(roads(backend.master)), ['ran', 'ran']);
  } finally {
    await backend.stop();
  }
});
