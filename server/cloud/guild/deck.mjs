// The guild deck: each member names one card of their saved inventory to lend.

import { refusal } from '../calls.mjs';
import { cardLimits, collectedIndexOf, isCardWithinTables } from './lentCard.mjs';
import { defineMemberFunction } from './players.mjs';

const NO_CARD = -1;

/** The card of the collected index in the caller's saved inventory, as it would be lent, or undefined. */
export async function lendableCard(tx, user, index) {
  const limits = await cardLimits(tx);
  const isLendable = (card) => isCardWithinTables(card, limits) && collectedIndexOf(card) === index;
  const inventory = user.get('CardInventory');
  return (
    (Array.isArray(inventory) && inventory.find((text) => typeof text === 'string' && isLendable(text))) || undefined
  );
}

async function findCard(tx, user, index) {
  const card = await lendableCard(tx, user, index);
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
