// Fills a database with the players, guilds and their traces that a game in full swing would have.

import { Guild } from '../../../server/cloud/guild/Guild.mjs';
import { inCurrentWeek } from '../../../server/cloud/guild/week.mjs';
import { access } from '../../../server/database/Database.mjs';
import { DAY, after } from '../../../server/shared/time.mjs';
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

/**
 * The columns of a typical save as the game sends it over the record it was built on: its counters as what play
 * changed them by, and the rest whole. Spends and gains take turns, so the counters stay where they started.
 */
export function typicalChanges(n) {
  const by = (amount) => ({ __op: 'Increment', amount: n % 4 < 2 ? amount : -amount });
  return { ...typicalSave(n), Gold: by(120), Gem: by(5), Stamina: by(1) };
}

// Upkeep purges some traces of past play after a week, so these are made over the last six days and none is due yet.
function tracesOfPlayer(n, id, friend, now) {
  const [createdAt, updatedAt] = [after(now, -(n % 7) * DAY), now];
  const aged = (row) => ({ ...row, createdAt, updatedAt });
  const [GuildId, WeekId, ExpiryDate] = [`G${n % 5000}`, '2000-01-03', after(now, DAY)];
  return {
    GuildRequest: aged({ GuildId, UserId: id, RequestState: 0 }),
    GuildInvite: aged({ SenderId: id, ReceiverId: friend, GuildId, ExpiryDate }),
    GuildNotice: aged({ GuildId, UserId: id, Content: '', NoticeType: 0, Tag: 0, ...access([id], [id]) }),
    GuildChat: aged({ GuildId, UserId: id, PlayerName: id, Message: 'Hi', NoticeType: 0 }),
    GuildReward: aged({ GuildId, RewardType: 0, Value: 5, ExpiryDate, ContributedList: [], ClaimedList: [] }),
    GuildChestTicket: aged({ GuildId, UserId: id, PlayerName: id, WeekId, Point: n % 100 }),
    GuildChestReward: aged({ UserId: id, WeekId }),
    GuildGameToken: aged({ Token: `T${n}`, UserId: id, GuildId, KillIndex: 0, CoinIndex: 0, ExpiryDate }),
    EventTicket: aged({ UserId: id, EventId: 'past', TicketPoint: n % 900, RewardLevel: 1 }),
  };
}

function rowsOfPlayer(n, count, now) {
  const [id, friend] = [playerId(n), playerId((n + 1) % count)];
  const pair = { Sender: id, Receiver: friend, RequestState: 0, ...access([id, friend], [id, friend]) };
  return {
    _User: { objectId: id, username: id, PlayerName: id, authData: { facebook: { id: `fb${n}` } }, ...typicalSave(n) },
    _Session: { user: id, sessionToken: `r:${id}` },
    // Players come back over two months; joining a guild makes them active now.
    GuildUser: { UserId: id, GuildId: '', PlayerName: id, GuildCard: '', LastActiveDate: after(now, -(n % 60) * DAY) },
    FriendRequest: pair,
    GiftRequest: { ...pair, Item: '{}' },
    GMGiftRequest: { ReceiverId: id, IsClaimed: true, Item: 'NONE', ...access([id], [id]) },
    ...tracesOfPlayer(n, id, friend, now),
  };
}

async function addPlayers(db, count) {
  const now = await db.now();
  for (let first = 0; first < count; first += ROWS_PER_STATEMENT) {
    const players = range(Math.min(ROWS_PER_STATEMENT, count - first)).map((i) => rowsOfPlayer(first + i, count, now));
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
