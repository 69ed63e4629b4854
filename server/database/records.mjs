// The statements that read players' records and the accounts behind them beside Parse Server's own reads.

import { quote } from './Database.mjs';
import { OUTSIDE_LOGIN } from './logins.mjs';
import { checkSecretLookup } from './secretLookups.mjs';

/** The version that a player's record holds (recordTrigger.mjs), or undefined for no such record. */
export async function recordVersion(db, userId) {
  const [row] = await db.query('SELECT "RecordVersion" FROM "_User" WHERE "objectId" = $1', [userId]);
  return row ? Number(row.RecordVersion) : undefined;
}

/**
 * The account that Parse Server would find by `named` as a name, or as an e-mail address, in any case: the one named
 * so first. `named` is in lower case.
 */
export async function accountNamed(db, named) {
  const [found] = await db.query(
    `SELECT "objectId" FROM "_User" WHERE lower("username") = $1 OR lower("email") = $1
     ORDER BY lower("username") = $1 DESC LIMIT 1`,
    [named],
  );
  return found?.objectId;
}

/** The account that holds an outside login: by a `column` of the record, or by the `provider` of its `authData`. */
export async function holderOfLogin(db, { column, provider, id }) {
  checkSecretLookup('_User', OUTSIDE_LOGIN);
  const [row] = provider
    ? await db.query(`SELECT "objectId" FROM "_User" WHERE "authData" -> $1 ->> 'id' = $2 LIMIT 1`, [provider, id])
    : await db.query(`SELECT "objectId" FROM "_User" WHERE ${quote(column)} = $1 LIMIT 1`, [id]);
  return row?.objectId;
}
