// What a player sees of a guild that is not theirs: what its info shows, and of its members only how many they are and
// which are the player's friends. Their ids, roles and shares stay the members' own.

import { friendsOf } from './friendships.mjs';

/** What a guild's leader is to others: somebody, since a guild without one is shown as ended. */
export const SOMEBODY = 'somebody';

const memberIds = (row) => (row.Members ?? []).map(({ id }) => id);
const isMember = (row, user) => memberIds(row).includes(user.id);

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

/**
 * The hider of the guilds' `hidden` columns (schema.mjs): hides, in rows as Parse Server answers a query of guilds,
 * what `shownGuilds` hides, of each of the `columns` that the row holds, since a query may ask for some columns alone.
 */
export async function hideFromOtherGuilds(db, rows, user, columns) {
  const shown = await shownGuilds(db, rows, user);
  for (const [i, row] of rows.entries()) {
    for (const column of columns) {
      if (Object.hasOwn(row, column)) row[column] = shown[i][column];
    }
  }
}
