// Founding and editing a guild. The founder pays the price in the founding itself.

import { countParam, defineFunction, gameData, invalid, refusal, sharedTextParam, textParam } from '../calls.mjs';
import { isValidName, NAME_LENGTH } from '../../shared/playerName.mjs';
import { Guild, newGuildRow } from './Guild.mjs';
import { checkIn, defineGuildFunction, defineMemberFunction } from './players.mjs';
import { CONSTANTS, GuildType, RULES, Role } from './rules.mjs';
import { inCurrentWeek } from './week.mjs';

const GUILD_NAME_LENGTH = { min: NAME_LENGTH.min, max: RULES.maxNameLength };
const FRAMES_PER_TIER = 2;
const ICONS_PER_TIER = 3;
const MOST_COLORS = 64;
const DEFAULT_FOUNDING_COST = 10;

function readAvatar(avatar, tier) {
  const tiersReached = CONSTANTS.DefaultTier - tier + 1;
  const choices = {
    Icon: tiersReached * ICONS_PER_TIER,
    IconColor: MOST_COLORS,
    Frame: tiersReached * FRAMES_PER_TIER,
    FrameColor: MOST_COLORS,
  };
  const keys = Object.keys(choices);
  if (!avatar || keys.some((key) => countParam(avatar, key) >= choices[key])) throw invalid('Avatar');
  return Object.fromEntries(keys.map((key) => [key, avatar[key]]));
}

function readDetails(params, tier) {
  if (!Object.values(GuildType).includes(params.GuildType)) throw invalid('GuildType');
  const GuildDesc = sharedTextParam(params, 'GuildDesc', RULES.maxDescriptionLength, { mayBeEmpty: true });
  return { GuildDesc, GuildType: params.GuildType, Avatar: readAvatar(params.Avatar, tier) };
}

// From the record as the server holds it, in the transaction that founds the guild: a founder who cannot pay founds
// nothing, and one whose game stops after the founding has paid.
async function payForFounding({ tx, user }) {
  const price = (await gameData(tx)).GUILD_CREATE_COST ?? DEFAULT_FOUNDING_COST;
  const { Gem = 0 } = await tx.locked('_User', { objectId: user.id });
  if (Gem < price) throw refusal('ERR_NO_GEMS');
  await tx.update('_User', user.id, { Gem: Gem - price });
}

async function createGuild(context, params) {
  const { GuildName } = params;
  if (!isValidName(GuildName, GUILD_NAME_LENGTH)) throw refusal('ERR_NO_GUILD_NAME');
  const details = readDetails(params, CONSTANTS.DefaultTier);
  const founder = await checkIn(context);
  if (founder.GuildId) throw refusal('ERR_YOU_HAVE_GUILD');
  await payForFounding(context);

  const guild = await Guild.found(context, { GuildName, LeaderId: founder.UserId, ...details });
  await guild.admit(founder);
  await guild.save();
  return guild.id;
}

function editGuild({ guild, user }, params) {
  if (params.GuildId !== guild.id) throw refusal('ERR_INVALID_PERMISSION');
  guild.requireRole(user.id, Role.LEADER);
  Object.assign(guild.row, readDetails(params, guild.row.Tier));
}

// A row for developers to fill the rankings with. It has no members, and counts as full so that nobody is led to it.
async function createDummyGuild(context, params) {
  const row = newGuildRow(context, {
    ...readDetails({ ...params, GuildType: GuildType.APPROVAL }, 1),
    GuildName: textParam(params, 'GuildName'),
    LeaderId: textParam(params, 'LeaderId'),
    TotalScore: countParam(params, 'TotalScore'),
    IsFull: true,
  });
  return (await context.tx.insert('Guild', row)).objectId;
}

export function registerFounding({ db }) {
  defineFunction(db, 'getGuildConstants', { caller: 'anyone', pace: 'own' }, () => JSON.stringify(CONSTANTS));
  defineGuildFunction(db, 'createGuild', { pace: 'membership', writesOwnRecord: true }, createGuild);
  defineMemberFunction(db, 'editGuild', { pace: 'guildChange' }, editGuild);

  defineFunction(db, 'createDummyGuild', { caller: 'master', pace: 'own' }, ({ params }) =>
    inCurrentWeek(db, (context) => createDummyGuild(context, params)),
  );
}
