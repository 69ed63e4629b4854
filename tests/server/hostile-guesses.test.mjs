// A hostile client that guesses at the secrets that players look up by their value: every such lookup is paced by a
// limit, per player or per address, and answered 429 past it, as the other limits are.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { declaredFunctions, functionPolicy } from '../../server/cloud/policy.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { allLimits } from '../../server/host/limits.mjs';
import { TestBackend } from './support/backend.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { foundGuild } from './support/guilds.mjs';
import { ClientAt } from './support/spellings.mjs';

// The limits of the routes, and those that the cloud functions declare.
cloudRegistry();
const LIMITS = allLimits();

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
await backend.master.create('PromoCode', { CodeId: 'SPRING-GEMS', CodeState: 0 });

const where = (fields) => encodeURIComponent(JSON.stringify(fields));
// Guess i at a secret of a class, by a query of the class by the column that holds it (or the id).
function classGuess(className, secret) {
  const [column = 'objectId'] = CLASSES[className].secrets[secret].columns ?? [];
  return (caller, i) => caller.send('GET', `classes/${className}?where=${where({ [column]: `GUESS-${i}` })}`);
}
// Guess i by a cloud function that declares a secret: its limit counts each call, whatever the call holds.
const functionGuess = (name) => (caller, i) => caller.call(name, { guess: `GUESS-${i}` });
const FUNCTION_ROUTE = /^POST \/functions\/(.+)$/;

// The ways to guess at the secret that a limit paces: by each function that it counts, or by a query of its class.
function guessesOf(limit) {
  const functions = limit.routes.map((route) => FUNCTION_ROUTE.exec(route)?.[1]).filter(Boolean);
  if (functions.length === 0) return [[limit.secret, classGuess(limit.className, limit.secret)]];
  return functions.map((name) => [name, functionGuess(name)]);
}

let lastAddress = 1;
const addressOf = () => `127.0.0.${++lastAddress}`;
const statusOf = (request) =>
  request.then(
    () => 200,
    ({ status }) => status,
  );

// Whom a limit counts by: the player, the address of anyone, or the address of callers without a session.
function countedBy({ per }) {
  const withSession = per({ ip: 'address', auth: { user: { id: 'player' } } });
  if (withSession === 'player') return 'player';
  return withSession === 'address' ? 'address' : 'address without a session';
}

async function guessers(limit, address) {
  if (countedBy(limit) === 'address without a session') return [new ClientAt(address, backend.settings)];
  // Enough players that no limit of the secret per player is met first.
  const perPlayer = LIMITS.filter((other) => other.secret === limit.secret && countedBy(other) === 'player');
  const most = Math.min(...perPlayer.map(({ count }) => count));
  const needed = countedBy(limit) === 'player' ? 1 : Math.ceil((limit.count + 1) / most);
  const players = await backend.nobody.newPlayers(...Array.from({ length: needed }, (_, i) => `Guesser${i}`));
  for (const player of players) await foundGuild(player);
  return players.map((player) => new ClientAt(address, backend.settings, player));
}

test('every secret that is looked up by its value is guessed at only so often, then answered 429', async () => {
  const paced = LIMITS.filter(({ secret }) => secret);
  // Each function that the registry says looks a secret up is guessed by, and each secret of a route.
  const secretFunctions = declaredFunctions().filter(([, { secret }]) => secret);
  const guessedFunctions = paced.flatMap((limit) => guessesOf(limit)).filter(([by]) => functionPolicy(by));
  const names = (list) => [...new Set(list.map(([name]) => name))].sort();
  assert.deepEqual(names(secretFunctions), names(guessedFunctions));
  assert.ok(secretFunctions.length > 0, 'some function looks a secret up');
  // And each secret that a class declares, by a query of the class.
  const routeSecrets = paced.filter((limit) => !limit.routes.some((route) => FUNCTION_ROUTE.test(route)));
  const queriedSecrets = Object.entries(CLASSES).flatMap(([className, { secrets = {} }]) =>
    Object.entries(secrets)
      .filter(([, { limits }]) => limits)
      .map(([secret]) => `${className} ${secret}`),
  );
  const limited = (limits) => [...new Set(limits.map(({ className, secret }) => `${className} ${secret}`))].sort();
  assert.deepEqual(limited(routeSecrets), queriedSecrets.sort());
  for (const limit of paced) {
    for (const [by, guess] of guessesOf(limit)) {
      const what = `${limit.name}, per ${countedBy(limit)}, by ${by}`;
      const callers = await guessers(limit, addressOf());
      const statuses = [];
      for (let i = 0; i <= limit.count; i++) statuses.push(await statusOf(guess(callers[i % callers.length], i)));
      // Making a player looks it up once, which counts as well.
      const passed = statuses.indexOf(429);
      assert.ok(passed >= limit.count - 1 && passed <= limit.count, `${what}: refused after ${passed}`);
    }
  }
  // The right code is refused too, once the guesses are spent; another player elsewhere still finds it.
  const [spent] = await guessers(
    LIMITS.find(({ name }) => name === 'promotion codes'),
    addressOf(),
  );
  for (let i = 0; i < 20; i++) await classGuess('PromoCode', 'promotion code')(spent, i).catch(() => {});
  const lookUp = (caller) => caller.send('GET', `classes/PromoCode?where=${where({ CodeId: 'SPRING-GEMS' })}`);
  assert.equal(await statusOf(lookUp(spent)), 429);
  const [fresh] = await guessers(
    LIMITS.find(({ name }) => name === 'promotion codes'),
    addressOf(),
  );
  assert.equal((await lookUp(fresh)).results.length, 1);
});
