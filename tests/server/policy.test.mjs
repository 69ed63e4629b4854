// A cloud function is registered only with its whole policy, and each class that players write declares its pace.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { MINUTE } from '../../server/shared/time.mjs';
import { declareFunction } from '../../server/cloud/policy.mjs';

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
