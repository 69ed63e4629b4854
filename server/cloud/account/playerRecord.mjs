// Guards the player record: who may save it, and what a query may ask.
//
// Saving is the game's most frequent request, and a before-save trigger would make it half as slow again. So the
// version is checked by middleware, and the columns that players must not choose are kept by the database itself
// (see database/recordTrigger.mjs).

import { forbidden, requireSupportedVersion } from '../calls.mjs';

const RECORD_PATH = /^\/(users|classes\/_User)\/\w+/;
const IDENTITY_LOOKUP = /^authData\.\w+\.id$/;

/** Middleware that refuses the saves of an outdated game. */
export function outdatedSaveGuard(db) {
  return async ({ method, path, auth, body }, response, next) => {
    if (method === 'PUT' && auth?.user && RECORD_PATH.test(path)) {
      await requireSupportedVersion(db, body?.UserVersion ?? auth.user.get('UserVersion'));
    }
    next();
  };
}

// An anonymous id is as good as a password, and patterns, ranges or sorting would give it away letter by letter.
function refuseProbingOfLogins({ where, order = '' }) {
  const isLookup = ([key, value]) => IDENTITY_LOOKUP.test(key) && typeof value === 'string';
  const rest = Object.entries(where).filter((entry) => !isLookup(entry));
  if (`${JSON.stringify(rest)}${order}`.includes('authData')) throw forbidden('Login data cannot be searched.');
}

// On PostgreSQL, Parse Server reads "in an empty list" as "has no value", which is true of most login columns.
function matchNobodyForEmptyLists(query, { where }) {
  if (Object.values(where).some((constraint) => constraint?.$in?.length === 0)) query.equalTo('objectId', '');
}

export function registerPlayerRecord() {
  Parse.Cloud.beforeFind(Parse.User, ({ query, master }) => {
    if (master) return;
    const request = query.toJSON();
    refuseProbingOfLogins(request);
    matchNobodyForEmptyLists(query, request);
  });
}
