// How often one player may write what other players read. Each kind of such write allows, within its window, well more
// than the game lets a player do by hand (docs/guilds.md says why each number is what it is); beyond that, writes of the
// kind are refused until the window has moved on. Every attempt counts, whether or not it then succeeds.
// The writes are counted in the database, a row for each, so that the pace holds however many processes serve. Unlike
// the limits of host/limits.mjs, the pace is kept in the cloud code that every route reaches, and holds within a batch,
// in which the game sends a gift to each friend at once.

import { access } from '../database/Database.mjs';
import { DAY, HOUR, MINUTE, after } from '../shared/time.mjs';

/** For each kind: the cloud functions and the classes (for saves by players) that write it, and how many per window. */
export const PACES = {
  chatLine: { writes: ['sendChat'], most: 60, within: 10 * MINUTE },
  guildChange: {
    writes: [
      'editGuild',
      'assignGuildCard',
      'assignWarrior',
      'removeWarrior',
      'assignSubLead',
      'removeSubLead',
      'kickPlayer',
      'transferGuildLeader',
      'acceptJoinGuildRequest',
      'deleteJoinGuildRequest',
    ],
    most: 60,
    within: 10 * MINUTE,
  },
  membership: { writes: ['createGuild', 'joinGuild', 'createJoinGuildRequest', 'leaveGuild'], most: 20, within: HOUR },
  guildPlay: { writes: ['winGame'], most: 30, within: 10 * MINUTE },
  friendRequest: { writes: ['FriendRequest'], most: 100, within: 10 * MINUTE },
  gift: { writes: ['GiftRequest'], most: 100, within: DAY },
  invitation: { writes: ['GuildInvite'], most: 60, within: 10 * MINUTE },
};

const KIND_OF_WRITE = new Map(
  Object.entries(PACES).flatMap(([kind, { writes }]) => writes.map((write) => [write, kind])),
);

let isPacing = true;

/** Off with the backend's other limits (`limits` in backend.json), for the tests and the driver. */
export function setPacing(on) {
  isPacing = on;
}

const tooFast = () =>
  new Parse.Error(Parse.Error.REQUEST_LIMIT_EXCEEDED, 'Too many of these in too short a time. Try again later.');

/** Counts the player's write, a cloud function or a class by name, or refuses it once its kind has had its fill. */
export async function keepPace(db, userId, write) {
  const kind = KIND_OF_WRITE.get(write);
  if (!isPacing || !kind) return;
  const { most, within } = PACES[kind];
  await db.transaction(async (tx) => {
    await tx.lock(`pace ${userId}`);
    const now = await tx.now();
    const [{ recent }] = await tx.query(
      `SELECT count(*)::int AS recent FROM "SharedWrite" WHERE "UserId" = $1 AND "Kind" = $2 AND "createdAt" > $3`,
      [userId, kind, after(now, -within)],
    );
    if (recent >= most) throw tooFast();
    await tx.insert('SharedWrite', { UserId: userId, Kind: kind, createdAt: now, ...access([]) });
  });
}
