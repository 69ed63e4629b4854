// A hostile client that calls every cloud function with arguments of every wrong type: each is answered in the
// server's own words, never with a JavaScript error's text, and never as an internal error.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { TestBackend } from './support/backend.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { MOST_FRIENDS_ASKED } from '../../server/cloud/guild/guildView.mjs';
import { MOST_REWARDS_CLAIMED } from '../../server/cloud/guild/rewards.mjs';
import { foundGuild, giveFoundingGems, guildDetails } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

// An object whose conversion to text throws, lists of such, and the other types that JSON and Parse's codec give.
const HOSTILE_VALUES = {
  'an object without toString': { toString: 1, valueOf: 1 },
  'a list of those': [{ toString: 1, valueOf: 1 }],
  'an empty object': {},
  'a list of lists': [[]],
  null: null,
  'a boolean': true,
  'a huge number': 1e308,
  'a negative number': -1,
  'a fraction': 0.5,
  'a text with a NUL': 'a\u0000b',
  'a long text': 'x'.repeat(5_000),
  'a date': { __type: 'Date', iso: '2020-01-01T00:00:00.000Z' },
  'a pointer': { __type: 'Pointer', className: '_User', objectId: 'x' },
};

// Every name that a cloud function reads, in any function; those that name the caller carry the caller's id.
const NAMES = `UserId UserIds GuildId RequestId Message GuildName GuildDesc GuildType Avatar RewardList CardIndex
  Value facebookId columnDatas secondaryId data sessionToken username authData guid objectId LeaderId TotalScore
  GameToken KillIndex CoinIndex KillCount CoinCount Stamina CardPoint EventId LevelIndex TicketCount IsCompleted
  RewardLevel`.split(/\s+/);
const IDENTITIES = ['userId', 'primaryId'];

function argumentsOf(caller, value) {
  const params = Object.fromEntries(NAMES.map((name) => [name, value]));
  for (const name of IDENTITIES) params[name] = caller.id;
  return params;
}

// The texts of the engine's own errors.
const ENGINE_TEXT = new RegExp(
  [
    'Cannot ',
    'is not (a function|iterable|defined)',
    'undefined',
    'primitive value',
    'Unexpected token',
    'JSON',
    'call stack',
    'Invalid (array|time)',
    '\\bof null\\b',
  ].join('|'),
);

test("every cloud function answers arguments of every wrong type in the server's own words", async () => {
  const { functions } = cloudRegistry();
  const [guildless, leader] = await backend.nobody.newPlayers('Guildless', 'Leader');
  await foundGuild(leader);
  const faults = [];
  for (const name of functions) {
    for (const [kind, value] of Object.entries(HOSTILE_VALUES)) {
      for (const [who, caller] of Object.entries({ guildless, leader })) {
        const { status, message = '' } = await caller
          .send('POST', `functions/${name}`, argumentsOf(caller, value))
          .then(
            () => ({}),
            (refusal) => refusal,
          );
        if (status >= 500 || ENGINE_TEXT.test(message))
          faults.push(`${name}, ${kind}, by ${who}: ${status} ${message}`);
      }
      // should a call have let the leader leave
      await giveFoundingGems(leader)
        .then(() => leader.call('createGuild', guildDetails()))
        .catch(() => {});
    }
  }
  assert.deepEqual(faults, []);
});

test('a list argument longer than the game sends is refused before any of its work', async () => {
  const [leader] = await backend.nobody.newPlayers('Claimer');
  await foundGuild(leader);
  const lists = [
    ['claimRewards', 'RewardList', MOST_REWARDS_CLAIMED],
    ['queryFriendGuildUsers', 'UserIds', MOST_FRIENDS_ASKED],
  ];
  for (const [name, list, most] of lists) {
    const ids = Array.from({ length: most + 1 }, (_, i) => `id${i}`);
    await assert.rejects(leader.call(name, { [list]: ids }), { message: `${list} is missing or not valid.` }, name);
  }
});

test("a trigger reads what a write carries in the server's own words, even past the checks of players' writes", async () => {
  // The master key's writes skip the checks that a player's meet before Parse Server takes them.
  const gift = { ReceiverId: HOSTILE_VALUES['an object without toString'], Title: 'Gift' };
  await assert.rejects(backend.master.create('GMGiftRequest', gift), {
    message: 'ReceiverId is missing or not valid.',
  });
});
