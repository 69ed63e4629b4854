// What a player sees of a guild that is not theirs: what its info shows, and of its members only how many they are and
// which are the player's friends. Their ids, roles and shares stay the members' own.

import { definePlayerFunction, invalid } from '../calls.mjs';

/** The most friends that one question about their guilds may name: more than a friend list holds. */
export const MOST_FRIENDS_ASKED = 100;
/** What a guild's leader is to others: somebody, since a guild without one is shown as ended. */
export const SOMEBODY = 'somebody';

const friendsOf = (user) => new Set(user.get('FriendIds') ?? []);

/**
 * The columns of a guild that others see only as `shownGuild` shows them, and of each what a query may ask: what the
 * answer shows, that the guild has a leader (the game's list of living guilds). host/queryGuard.mjs refuses any other
 * mention of them in a player's query, so that none learns by a query's answer what the rows hide.
 */
export const HIDDEN_GUILD_COLUMNS = { LeaderId: [{ $ne: '' }], SubLeadIds: [], WarriorIds: [], Members: [] };

/** The row of a guild, plain, as `user` may see it. */
export function shownGuild(row, user) {
  const members = row.Members ?? [];
  if (members.some(({ id }) => id === user.id)) return row;
  const friends = friendsOf(user);
  return {
    ...row,
    LeaderId: row.LeaderId ? SOMEBODY : '',
    SubLeadIds: [],
    WarriorIds: [],
    Members: members.map(({ id }) => (friends.has(id) ? { id } : {})),
  };
}

// Of the players asked for, the friends of the caller who are in a guild: which, and under what name.
async function friendsInGuilds(db, user, { UserIds }) {
  if (!Array.isArray(UserIds) || UserIds.length > MOST_FRIENDS_ASKED) throw invalid('UserIds');
  const friends = friendsOf(user);
  const asked = UserIds.filter((id) => typeof id === 'string' && friends.has(id));
  const rows = await db.all('GuildUser', { UserId: asked });
  return rows
    .filter(({ GuildId }) => GuildId)
    .map(({ UserId, GuildId, PlayerName }) => ({ UserId, GuildId, PlayerName }));
}

export function registerGuildView({ db }) {
  Parse.Cloud.afterFind('Guild', ({ objects, user, master }) => {
    if (master) return objects;
    for (const object of objects) {
      const shown = shownGuild(object.toJSON(), user);
      for (const column of Object.keys(HIDDEN_GUILD_COLUMNS)) if (object.has(column)) object.set(column, shown[column]);
    }
    return objects;
  });
  definePlayerFunction(db, 'queryFriendGuildUsers', (user, params) => friendsInGuilds(db, user, params));
}
