// Fills a database with the players, guilds and their traces that a game in full swing would have.

import { Guild } from '../../../server/cloud/guild/Guild.mjs';
import { inCurrentWeek } from '../../../server/cloud/guild/week.mjs';
import { access } from '../../../server/database/Database.mjs';
import { AVATAR, PUBLIC } from '../support/guilds.mjs';

const MEMBERS_PER_GUILD = 10;
const ROWS_PER_STATEMENT = 2000;

const range = (count) => Array.from({ length: count }, (_, i) => i);
export const playerId = (n) => `P${String(n).padStart(9, '0')}`;

/** The columns that the game writes in a typical save. */
export function typicalSave(n) {
  return {
    Gold: n,
    Gem: 50,
    Stamina: 20,
    PlayerLevel: 1 + (n % 60),
    TotalPlayTime: n / 7,
    CardInventory: range(30).map((index) => `12,9,2,1,4,${index},5,8;0:480,2:120;0:3`),
    DataDict: { exp: n, ...Object.fromEntries(range(19).map((key) => [`lvl_${key}`, Array(20).fill(2)])) },
    TotalSessionDict: Object.fromEntries(range(40).map((key) => [`counter_${key}`, n])),
  };
}

function rowsOfPlayer(n, count) {
  const [id, friend] = [playerId(n), playerId((n + 1) % count)];
  const pair = { Sender: id, Receiver: friend, RequestState: 0, ...access([id, friend], [id, friend]) };
  return {
    _User: { objectId: id, username: id, PlayerName: id, authData: { facebook: { id: `fb${n}` } }, ...typicalSave(n) },
    _Session: { user: id, sessionToken: `r:${id}` },
    GuildUser: { UserId: id, GuildId: '', PlayerName: id, GuildCard: '' },
    FriendRequest: pair,
    GiftRequest: { ...pair, Item: '{}' },
    GMGiftRequest: { ReceiverId: id, IsClaimed: true, Item: 'NONE', ...access([id], [id]) },
  };
}

async function addPlayers(db, count) {
  for (let first = 0; first < count; first += ROWS_PER_STATEMENT) {
    const players = range(Math.min(ROWS_PER_STATEMENT, count - first)).map((i) => rowsOfPlayer(first + i, count));
    for (const className of Object.keys(players[0])) {
      await db.insertAll(
        className,
        players.map((rows) => rows[className]),
      );
    }
  }
}

async function addGuild(context, n) {
  const members = await context.tx.all('GuildUser', {
    UserId: range(MEMBERS_PER_GUILD).map((i) => playerId(n * MEMBERS_PER_GUILD + i)),
  });
  const details = { GuildName: `Guild${n}`, GuildDesc: '', GuildType: PUBLIC, Avatar: AVATAR, WeeklyStamina: n };
  const guild = await Guild.found(context, { ...details, LeaderId: members[0].UserId });
  for (const member of members) {
    await guild.admit(member);
    await guild.post(member, { message: 'Hello' });
  }
  await guild.save();
  return guild.id;
}

/** Returns the ids of the guilds. */
export async function populate(db, { players, guilds }) {
  if (players < guilds * MEMBERS_PER_GUILD) throw new Error(`Each guild takes ${MEMBERS_PER_GUILD} players.`);
  await addPlayers(db, players);
  await db.query('ANALYZE');
  const guildIds = [];
  for (const n of range(guilds)) guildIds.push(await inCurrentWeek(db, (context) => addGuild(context, n)));
  await db.query('VACUUM ANALYZE');
  return guildIds;
}
