// What a player may learn of the guilds of their friends.

import { friendsOf } from '../../database/friendships.mjs';
import { definePlayerFunction, textListParam } from '../calls.mjs';

/** The most friends that one question about their guilds may name: more than a friend list holds. */
export const MOST_FRIENDS_ASKED = 100;

// Of the players asked for, the friends of the caller who are in a guild: which, and under what name.
async function friendsInGuilds(db, user, params) {
  const asked = [...(await friendsOf(db, user.id, textListParam(params, 'UserIds', MOST_FRIENDS_ASKED)))];
  const rows = await db.all('GuildUser', { UserId: asked });
  return rows
    .filter(({ GuildId }) => GuildId)
    .map(({ UserId, GuildId, PlayerName }) => ({ UserId, GuildId, PlayerName }));
}

export function registerGuildView({ db }) {
  definePlayerFunction(db, 'queryFriendGuildUsers', { pace: 'own' }, (user, params) =>
    friendsInGuilds(db, user, params),
  );
}
