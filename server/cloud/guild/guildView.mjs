// What a player sees of a guild that is not theirs: what its info shows, and of its members only how many they are and
// which are the player's friends. Their ids, roles and shares stay the members' own.

import { CLASSES } from '../../database/schema.mjs';
import { definePlayerFunction, invalid } from '../calls.mjs';
import { declareHider } from '../policy.mjs';
import { friendsOf } from '../social/friends.mjs';

/** The most friends that one question about their guilds may name: more than a friend list holds. */
export const MOST_FRIENDS_ASKED = 100;
/** What a guild's leader is to others: somebody, since a guild without one is shown as ended. */
export const SOMEBODY = 'somebody';

const memberIds = (row) => (row.Members ?? []).map(({ id }) => id);
const isMember = (row, user) => memberIds(row).includes(user.id);

// The columns of a guild that others see only as `shownGuilds` shows them (`hidden` in database/schema.mjs).
const HIDDEN_COLUMNS = Object.keys(CLASSES.Guild.hidden);

function shownToOthers(row, friends) {
  return {
    ...row,
    LeaderId: row.LeaderId ? SOMEBODY : '',
    SubLeadIds: [],
    WarriorIds: [],
    Members: (row.Members ?? []).map(({ id }) => (friends.has(id) ? { id } : {})),
  };
}

/** The rows of guilds, plain, as `user` may see them. */
export async function shownGuilds(db, rows, user) {
  const others = rows.filter((row) => !isMember(row, user));
  const friends = await friendsOf(db, user.id, others.flatMap(memberIds));
  return rows.map((row) => (isMember(row, user) ? row : shownToOthers(row, friends)));
}

// Of the players asked for, the friends of the caller who are in a guild: which, and under what name.
async function friendsInGuilds(db, user, { UserIds }) {
  if (!Array.isArray(UserIds) || UserIds.length > MOST_FRIENDS_ASKED) throw invalid('UserIds');
  const asked = [...(await friendsOf(db, user.id, UserIds))];
  const rows = await db.all('GuildUser', { UserId: asked });
  return rows
    .filter(({ GuildId }) => GuildId)
    .map(({ UserId, GuildId, PlayerName }) => ({ UserId, GuildId, PlayerName }));
}

/**
 * Hides, in rows as Parse Server answers a query of guilds, what `shownGuilds` hides: of each hidden column that the row
 * holds, since a query may ask for some columns alone.
 */
async function hideInGuildRows(db, rows, user) {
  const shown = await shownGuilds(db, rows, user);
  for (const [i, row] of rows.entries()) {
    for (const column of HIDDEN_COLUMNS) {
      if (Object.hasOwn(row, column)) row[column] = shown[i][column];
    }
  }
}

export function registerGuildView({ db }) {
  declareHider('Guild', (rows, user) => hideInGuildRows(db, rows, user));
  definePlayerFunction(db, 'queryFriendGuildUsers', { pace: 'own' }, (user, params) =>
    friendsInGuilds(db, user, params),
  );
}
