// Guild chat. Lines are stored as typed, when they keep the rule of shared texts; the game draws them literally.

import { invalid, sharedTextParam } from '../calls.mjs';
import { defineMemberFunction } from './players.mjs';
import { RULES } from './rules.mjs';

export function registerChat({ db }) {
  defineMemberFunction(db, 'sendChat', { pace: 'chatLine' }, ({ guild, player }, params) => {
    const message = sharedTextParam(params, 'Message', RULES.maxMessageLength);
    if (message.trim() === '') throw invalid('Message');
    return guild.post(player, { message });
  });
}
