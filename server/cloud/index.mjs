// All cloud code. Each feature registers its functions and triggers, given the database and the settings.

import { registerAccounts } from './account/accounts.mjs';
import { registerInstallations } from './account/installations.mjs';
import { registerMerging } from './account/merging.mjs';
import { registerPlayerLookups } from './account/playerLookups.mjs';
import { registerPromoCodes } from './account/promoCodes.mjs';
import { registerChat } from './guild/chat.mjs';
import { registerChest } from './guild/chest.mjs';
import { registerDeck } from './guild/deck.mjs';
import { registerFounding } from './guild/founding.mjs';
import { registerGuildView } from './guild/guildView.mjs';
import { registerJoining } from './guild/joining.mjs';
import { registerMissions } from './guild/missions.mjs';
import { registerRanking } from './guild/ranking.mjs';
import { registerRewards } from './guild/rewards.mjs';
import { registerRoles } from './guild/roles.mjs';
import { paceUntriggeredWrites } from './calls.mjs';
import { setPacing } from './pacing.mjs';
import { registerFriends } from './social/friends.mjs';
import { registerMailbox } from './social/mailbox.mjs';

const FEATURES = [
  registerAccounts,
  registerInstallations,
  registerMerging,
  registerPlayerLookups,
  registerPromoCodes,
  registerFriends,
  registerMailbox,
  registerFounding,
  registerGuildView,
  registerJoining,
  registerRoles,
  registerChat,
  registerDeck,
  registerMissions,
  registerRewards,
  registerChest,
  registerRanking,
];

export function registerCloudCode(services) {
  setPacing(services.settings.limits !== false);
  for (const register of FEATURES) register(services);
  paceUntriggeredWrites(services.db);
}
