// The weekly chest: filled by buying cards (database/chestPoints.mjs), and claimed by each member in the week after.

import { randomInt } from 'node:crypto';
import { access } from '../../database/Database.mjs';
import { requireSupportedVersion } from '../../database/versions.mjs';
import { refusal } from '../calls.mjs';
import { credit, defineMemberFunction, isNewMember } from './players.mjs';
import { CONSTANTS, rankBand } from './rules.mjs';
import { finalRank } from './week.mjs';

const CHESTS_BY_BAND = ['Diamond', 'Titanium', 'Platinum', 'Gold', 'Silver', 'Bronze'];

function chestLevel(points) {
  let level = 1;
  let rest = points;
  for (const requirement of CONSTANTS.ChestRequirements) {
    if (rest < requirement) break;
    rest -= requirement;
    level += 1;
  }
  return level;
}

function splitDna(count) {
  const kinds = [0, 0, 0];
  for (let i = 0; i < count; i++) kinds[randomInt(kinds.length)] += 1;
  return kinds;
}

// The mark of the claim keeps what it paid, for a game that did not hear the answer to read.
async function claimChest({ tx, now, week, guild, user, player }) {
  await requireSupportedVersion(tx, user.get('UserVersion'));
  if (isNewMember(player, week) || week.lastId === CONSTANTS.ChestLaunchWeekId) throw refusal('ERR_NO_CHEST');
  const tickets = await tx.all('GuildChestTicket', { GuildId: guild.id, WeekId: week.lastId });
  const level = chestLevel(tickets.reduce((points, ticket) => points + ticket.Point, 0));
  const chest = CHESTS_BY_BAND[rankBand(await finalRank(tx, week.lastTwoId, guild.id))] ?? 'Lucky';
  const { gold, gem, guildCoin, dna } = CONSTANTS[`Chest${chest}Rewards`][level - 1];
  const [x, y, z] = splitDna(dna);
  const paid = { level, gold, gem, guildCoin, dna_x: x, dna_y: y, dna_z: z };

  const mark = { UserId: user.id, WeekId: week.lastId, Paid: paid, createdAt: now, ...access([user.id]) };
  if (!(await tx.insert('GuildChestReward', mark))) throw refusal('ERR_CHEST_CLAIMED');
  await credit(tx, user.id, { Gold: gold, Gem: gem, GuildCoin: guildCoin }, [x, y, z]);
  return paid;
}

export function registerChest({ db }) {
  defineMemberFunction(db, 'claimChest', { pace: 'own', writesOwnRecord: true }, claimChest);
}
