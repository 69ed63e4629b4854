// Guild chat. Lines are stored as typed; the game draws them literally.

import { invalid, textParam } from '../calls.mjs';
import { defineMemberFunction } from './players.mjs';
import { RULES } from './rules.mjs';

export function registerChat({ db }) {
  defineMemberFunction(db, 'sendChat', ({ guild, player }, params) => {
    const message = textParam(params, 'Message');
    if (message.trim() === '' || [...message].length > RULES.maxMessageLength) throw invalid('Message');
    return guild.post(player, { message });
  });
}
