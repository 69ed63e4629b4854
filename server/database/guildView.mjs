// What a player sees of a guild that is not theirs: what its info shows, and of its members only how many they are and
// which are the player's friends. Their ids, roles and shares stay the members' own.

import { friendsOf } from './friendships.mjs';

/** What a guild's leader is to others: somebody, since a guild without one is shown as ended. */
export const SOMEBODY = 'somebody';

const memberIds = (row) => (row.Members ?? []).map(({ id }) => id);

// What others see of the columns that a guild's members see otherwise.
const hiddenFromOthers = (row, friends) => ({
  LeaderId: row.LeaderId ? SOMEBODY : '',
  SubLeadIds: [],
  WarriorIds: [],
  Members: (row.Members ?? []).map(({ id }) => (friends.has(id) ? { id } : {})),
});

// Of each row, whether `user` is a member; and the friends of `user` among the members of the others.
async function readMembers(db, rows, user) {
  const members = rows.map(memberIds);
  const isOwn = members.map((ids) => ids.includes(user.id));
  const friends = await friendsOf(db, user.id, members.filter((_, i) => !isOwn[i]).flat());
  return { isOwn, friends };
}

/** The rows of guilds, plain, as `user` may see them. */
export async function shownGuilds(db, rows, user) {
  const { isOwn, friends } = await readMembers(db, rows, user);
  return rows.map((row, i) => (isOwn[i] ? row : { ...row, ...hiddenFromOthers(row, friends) }));
}

/**
 * The hider of the guilds' `hidden` columns (schema.mjs): hides, in rows as Parse Server answers a query of guilds,
 * what `shownGuilds` hides, of each of the `columns` that the row holds, since a query may ask for some columns alone.
 */
export async function hideFromOtherGuilds(db, rows, user, columns) {
  const { isOwn, friends } = await readMembers(db, rows, user);
  for (const [i, row] of rows.entries()) {
    if (isOwn[i]) continue;
    const shown = hiddenFromOthers(row, friends);
    for (const column of columns) {
      if (Object.hasOwn(row, column) && Object.hasOwn(shown, column)) row[column] = shown[column];
    }
  }
}
