// A row's ACL names everyone who may read it: for a player's GuildUser row, the officers of every guild the player
// asked to join. So no answer to a player carries an ACL, of the rows it asks for or of the rows they include; the game
// reads none. Cloud code reads rows without a response, and keeps them whole, as does the master key.

import { OWN_RECORD } from './recordAnswers.mjs';

// Where an answer holds rows: a query's results, a batch's answers, a cloud function's result, the caller's record
// beside a write's answer.
const HOLDERS = ['results', 'success', 'result', OWN_RECORD];

const isObject = (value) => typeof value === 'object' && value !== null;

function hideInRow(row) {
  delete row.ACL;
  for (const value of Object.values(row)) {
    if (Array.isArray(value)) {
      for (const entry of value) if (entry?.__type === 'Object') hideInRow(entry);
    } else if (value?.__type === 'Object') {
      hideInRow(value);
    }
  }
}

function hideIn(answer) {
  if (Array.isArray(answer)) return answer.forEach(hideIn);
  if (!isObject(answer)) return;
  if ('objectId' in answer) hideInRow(answer);
  for (const holder of HOLDERS) if (holder in answer) hideIn(answer[holder]);
}

/** Once the caller is known: a player's answer leaves out the ACL of each row in it. */
export function hideAccessLists(request, response) {
  if (request.auth?.isMaster) return;
  const json = response.json.bind(response);
  response.json = (answer) => {
    hideIn(answer);
    return json(answer);
  };
}
