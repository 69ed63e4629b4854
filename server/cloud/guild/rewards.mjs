// Guild rewards: granted to many members as one row, and claimed once by each.

import { access } from '../../database/Database.mjs';
import { after } from '../../shared/time.mjs';
import { requireSupportedVersion } from '../../database/versions.mjs';
import { refusal, textListParam } from '../calls.mjs';
import { credit, defineMemberFunction, isNewMember } from './players.mjs';
import { CONSTANTS, RULES, RewardType, rankBand } from './rules.mjs';
import { finalRank } from './week.mjs';

/** The most rewards that one claim may name: the game claims those of its list, one page of Parse Server's. */
export const MOST_REWARDS_CLAIMED = 100;

// The record column that each kind is paid into, and its bonus percentage by last week's rank band.
const PAYMENTS = {
  [RewardType.BOLT_SPARK]: { column: 'BoltSpark', bonuses: [] },
  [RewardType.COIN]: { column: 'Gold', bonuses: CONSTANTS.RankExtraCoins },
  [RewardType.GEM]: { column: 'Gem', bonuses: CONSTANTS.RankExtraGems },
};

async function grant({ tx, now, week, guild }, reward) {
  const band = rankBand(await finalRank(tx, week.lastId, guild.id));
  const percent = PAYMENTS[reward.RewardType].bonuses[band] ?? 0;
  await tx.insert('GuildReward', {
    GuildId: guild.id,
    ExtraValue: Math.ceil((reward.Value * percent) / 100),
    ClaimedList: [],
    createdAt: now,
    ExpiryDate: after(now, RULES.rewardLifetime),
    ...reward,
    ...access([guild.membersRole]),
  });
}

export function grantMissionReward(context, reward, contributors) {
  return grant(context, { ...reward, ContributedList: contributors, IAPId: '', PlayerName: '' });
}

/** Grants gems to every member in the caller's name. `occasion` says why. */
export function grantGems(context, occasion) {
  const reward = { RewardType: RewardType.GEM, Value: RULES.gemsPerGrant, ContributedList: [] };
  return grant(context, { ...reward, IAPId: occasion, PlayerName: context.player.PlayerName });
}

// The same test by which the game lists a reward.
function canClaim({ now, week, player }, reward) {
  return (
    reward.createdAt > player.JoinDate &&
    reward.ExpiryDate > now &&
    !reward.ClaimedList.includes(player.UserId) &&
    (reward.IAPId !== '' || reward.ContributedList.includes(player.UserId)) &&
    !(reward.RewardType === RewardType.GEM && isNewMember(player, week))
  );
}

function take(tx, userId, { objectId, ClaimedList }) {
  return tx.claim('GuildReward', objectId, { ClaimedList }, { ClaimedList: [...ClaimedList, userId] });
}

async function claimRewards(context, params) {
  const { tx, week, guild, user, player } = context;
  await requireSupportedVersion(tx, user.get('UserVersion'));
  const named = await tx.all('GuildReward', {
    GuildId: guild.id,
    objectId: textListParam(params, 'RewardList', MOST_REWARDS_CLAIMED),
  });
  const rewards = [];
  for (const reward of named.filter((each) => canClaim(context, each))) {
    if (await take(tx, user.id, reward)) rewards.push(reward);
  }
  if (rewards.length === 0) throw refusal('ERR_NO_REWARDS');

  const amounts = {};
  for (const reward of rewards) {
    const { column } = PAYMENTS[reward.RewardType];
    amounts[column] = (amounts[column] ?? 0) + reward.Value + (isNewMember(player, week) ? 0 : reward.ExtraValue);
  }
  await credit(tx, user.id, amounts);
}

export function registerRewards({ db }) {
  defineMemberFunction(db, 'claimRewards', { pace: 'own', writesOwnRecord: true }, claimRewards);
}
