// A player's side of guilds (their GuildUser row), and the two kinds of cloud function built on it.

import { fits } from '../../database/bounds.mjs';
import { shownPlayerName } from '../../shared/playerName.mjs';
import { DAY } from '../../shared/time.mjs';
import { definePlayerFunction, refusal } from '../calls.mjs';
import { Guild } from './Guild.mjs';
import { CONSTANTS } from './rules.mjs';
import { inCurrentWeek } from './week.mjs';

// Every member reads these, so a value that the record's bounds would not take gives way to a new player's.
const shownRecordValue = (user, column, fallback) =>
  fits('_User', column, user.get(column)) ? user.get(column) : fallback;

/** Locks the caller's GuildUser row, making it if need be, and brings its profile and activity up to date. */
export function checkIn({ tx, now, user }) {
  const profile = {
    PlayerName: shownPlayerName(user.get('PlayerName')),
    PlayerLevel: shownRecordValue(user, 'PlayerLevel', 1),
    EquippedAlien: shownRecordValue(user, 'EquippedAlien', ''),
    LastActiveDate: now,
  };
  const newcomer = { GuildId: '', GuildCard: '', JoinDate: now, KillRewardCount: 0, CoinRewardCount: 0 };
  return tx.upsert('GuildUser', { UserId: user.id }, newcomer, profile);
}

export const isNewMember = (player, week) => player.JoinDate >= week.start;
export const isActive = (player, now) => now - player.LastActiveDate < CONSTANTS.MemberInactiveDays * DAY;

/**
 * Defines a function for any player, with its policy (calls.mjs). `handler({ tx, now, week, user }, params)` runs in one
 * transaction.
 */
export function defineGuildFunction(db, name, policy, handler) {
  definePlayerFunction(db, name, policy, (user, params) =>
    inCurrentWeek(db, (context) => handler({ ...context, user }, params)),
  );
}

/** Defines a function for members. The context also holds their `guild`, saved afterwards, and their row as `player`. */
export function defineMemberFunction(db, name, policy, handler) {
  defineGuildFunction(db, name, policy, async (context, params) => {
    const { user } = context;
    const guild = await Guild.lockOf(context, user.id);
    if (!guild.member(user.id)) throw refusal('ERR_NO_GUILD'); // kicked while waiting for the lock
    const reply = await handler({ ...context, guild, player: await checkIn(context) }, params);
    await guild.save();
    return reply;
  });
}

/** Adds to the whole-number columns of a player record, and to the three numbers of its `DNA`. */
export async function credit(tx, userId, amounts, dna) {
  const record = await tx.locked('_User', { objectId: userId });
  const changes = Object.fromEntries(Object.entries(amounts).map(([name, add]) => [name, (record[name] ?? 0) + add]));
  if (dna) {
    const held = (record.DNA ?? '').split(',');
    changes.DNA = dna.map((add, i) => (Number.parseInt(held[i]) || 0) + add).join(',');
  }
  await tx.update('_User', userId, changes);
}
