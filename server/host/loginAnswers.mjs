// The answer of a sign-up or a login names the version of the player's record that it leaves (database/
// recordTrigger.mjs), on which the game builds its next save. Parse Server answers with the row as it found it: a
// sign-up's answer holds no version at all, and a login with an outside identity stores the identity's proof again
// after the answer is made, which moves the version past the one it names; the game's first save after it would then
// be refused as built on an older record, and cost it a fetch and a save more at every visit.

import { recordVersion } from '../database/records.mjs';
import { routeEntry } from './routeTable.mjs';

/**
 * Once the request is checked: the answer of a route that logs in (`logsIn` in the table of routes), where it holds a
 * new session, names the version that its record holds by then.
 */
export function answerLoginVersions(db, route, response) {
  if (!routeEntry(route).logsIn) return;
  const json = response.json.bind(response);
  response.json = (answer) => {
    if (!answer?.sessionToken || !answer.objectId) return json(answer);
    // A version that cannot be read is left as it was: the game then fetches the row at its first save.
    recordVersion(db, answer.objectId).then(
      (version) => json(version === undefined ? answer : { ...answer, RecordVersion: version }),
      () => json(answer),
    );
    return response;
  };
}
