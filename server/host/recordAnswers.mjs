// A write that changes columns of the caller's record which the game does not hold (a guild's reward or chest credited,
// a founding's charge, a friendship made or ended, which rewrites both players' `FriendIds`) answers the record as it
// now is, as a GET of it answers, beside its own answer. The game takes it in as it takes a fetch, laying its unsaved
// changes over it; without it, the game's next save would be refused as built on an older record, and cost a fetch and
// a save more. The version alone would not do: a save built on it would send the game's stale columns over the credit.

import { writesOwnRecord } from '../cloud/policy.mjs';
import { mayChangeFriendship } from '../database/friendRequests.mjs';

/** The key of the caller's record beside a write's own answer. */
export const OWN_RECORD = 'OwnRecord';

// The saves of a class that may write the record of the player who makes them, by what their body names.
const RECORD_WRITING_SAVES = {
  FriendRequest: (body) => mayChangeFriendship(body?.RequestState),
};
const SAVES = ['POST /classes/:className', 'PUT /classes/:className/:objectId'];

function writesCallersRecord(route, body) {
  if (route?.functionName !== undefined) return writesOwnRecord(route.functionName);
  return SAVES.includes(route?.name) && RECORD_WRITING_SAVES[route.className]?.(body) === true;
}

/**
 * `(request, response)`, once the request is checked: the answer of a write that changes the caller's record (a cloud
 * function whose policy says `writesOwnRecord`, or a save that `RECORD_WRITING_SAVES` names) carries that record under
 * `OWN_RECORD`, read once the write is done through Parse Server's own GET, which `ClassesRouter` handles, so that it
 * hides what that hides.
 */
export function recordAnswerer(ClassesRouter) {
  const router = new ClassesRouter();
  const readRecord = async (request) => {
    const { config, auth, info } = request;
    const params = { className: '_User', objectId: auth.user.id };
    const { response: record } = await router.handleGet({ config, auth, info, params, body: {}, query: {} });
    // The game holds its session apart from its record.
    delete record.sessionToken;
    return record;
  };
  return (request, response) => {
    if (!request.auth?.user || request.auth.isMaster) return;
    if (!writesCallersRecord(request.routeDescriptor, request.body)) return;
    const json = response.json.bind(response);
    response.json = (answer) => {
      const isAnswered = response.statusCode < 300 && typeof answer === 'object' && answer !== null;
      if (!isAnswered) return json(answer);
      // A record that cannot be read is left out: the game then fetches it at its next save.
      readRecord(request).then(
        (record) => json({ ...answer, [OWN_RECORD]: record }),
        () => json(answer),
      );
      return response;
    };
  };
}
