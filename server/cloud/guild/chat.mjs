// Guild chat. Lines are stored as typed, when they keep the rule of shared texts; the game draws them literally.
// The game names each line it sends, "LineId", and keeps the name while it tries again: a line whose answer was lost
// is then answered as the line stored, not posted twice.

import { invalid, sharedTextParam, textParam } from '../calls.mjs';
import { defineMemberFunction } from './players.mjs';
import { RULES } from './rules.mjs';

const LINE_ID = /^[\w-]{1,64}$/;

function lineIdParam(params) {
  if (params.LineId === undefined) return undefined;
  const lineId = textParam(params, 'LineId');
  if (!LINE_ID.test(lineId)) throw invalid('LineId');
  return lineId;
}

export function registerChat({ db }) {
  defineMemberFunction(db, 'sendChat', { pace: 'chatLine' }, async ({ guild, player }, params) => {
    const message = sharedTextParam(params, 'Message', RULES.maxMessageLength);
    const { objectId, Message, createdAt } = await guild.post(player, { message, lineId: lineIdParam(params) });
    return { objectId, Message, createdAt: createdAt.toISOString() };
  });
}
