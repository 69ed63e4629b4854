// Guards the player record: what a save may hold, and what a query may ask.

import { LOGIN_COLUMNS } from '../../database/schema.mjs';
import { forbidden, requireSupportedVersion } from '../calls.mjs';

const NEVER_SET_BY_PLAYERS = ['ACL', 'IsNPC'];
const IDENTITY_LOOKUP = /^authData\.\w+\.id$/;

// Others look a player up by these columns, so they show the identities that were proven and nothing else.
function mirrorLoginIds(user, original) {
  const linked = { ...original?.get('authData'), ...user.get('authData') };
  for (const [provider, column] of Object.entries(LOGIN_COLUMNS)) {
    const id = linked[provider]?.id;
    if (user.get(column) === id) continue;
    if (id) user.set(column, id);
    else user.unset(column);
  }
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

export function registerPlayerRecord({ db }) {
  Parse.Cloud.beforeSave(Parse.User, async ({ object, original, master }) => {
    if (master) return object.dirty('authData') ? mirrorLoginIds(object, original) : undefined;

    const reserved = object.dirtyKeys().find((key) => NEVER_SET_BY_PLAYERS.includes(key));
    if (reserved) throw forbidden(`${reserved} cannot be set.`);
    await requireSupportedVersion(db, object);
    mirrorLoginIds(object, original);
  });

  Parse.Cloud.beforeFind(Parse.User, ({ query, master }) => {
    if (master) return;
    const request = query.toJSON();
    refuseProbingOfLogins(request);
    matchNobodyForEmptyLists(query, request);
  });
}
