// The guild deck: each member names one card of their saved inventory to lend.

import { refusal } from '../calls.mjs';
import { cardLimits, collectedIndexOf, isCardWithinTables } from './lentCard.mjs';
import { defineMemberFunction } from './players.mjs';

const NO_CARD = -1;

async function findCard(tx, user, index) {
  const limits = await cardLimits(tx);
  const isLendable = (card) => isCardWithinTables(card, limits) && collectedIndexOf(card) === index;
  const inventory = user.get('CardInventory');
  const card = Array.isArray(inventory) && inventory.find((text) => typeof text === 'string' && isLendable(text));
  if (!card) throw refusal('ERR_NO_CARD');
  return card;
}

export function registerDeck({ db }) {
  defineMemberFunction(
    db,
    'assignGuildCard',
    { pace: 'guildChange' },
    async ({ tx, user, player }, { UserId, CardIndex }) => {
      if (UserId !== user.id) throw refusal('ERR_INVALID_PERMISSION');
      await tx.update('GuildUser', player.objectId, {
        GuildCard: CardIndex === NO_CARD ? '' : await findCard(tx, user, CardIndex),
      });
    },
  );
}
