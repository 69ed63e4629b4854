// The guild deck: each member names one card of their saved inventory to lend.

import { refusal } from '../calls.mjs';
import { defineMemberFunction } from './players.mjs';

const NO_CARD = -1;
// A card's text opens with eight numbers, of which the sixth is its index in the owner's collection.
const CARD_TEXT = /^(?:-?\d+,){5}(?<index>\d+)(?:,-?\d+){2}(?:;[-\d,:;/]{0,400})?$/;

function findCard(user, index) {
  const indexOf = (card) => Number(CARD_TEXT.exec(card)?.groups.index);
  const card = user.get('CardInventory')?.find((text) => typeof text === 'string' && indexOf(text) === index);
  if (!card) throw refusal('ERR_NO_CARD');
  return card;
}

export function registerDeck({ db }) {
  defineMemberFunction(db, 'assignGuildCard', async ({ tx, user, player }, { UserId, CardIndex }) => {
    if (UserId !== user.id) throw refusal('ERR_INVALID_PERMISSION');
    await tx.update('GuildUser', player.objectId, {
      GuildCard: CardIndex === NO_CARD ? '' : findCard(user, CardIndex),
    });
  });
}
