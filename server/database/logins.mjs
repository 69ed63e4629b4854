// The outside logins of an account, which the schema, the record's trigger and the sign-in share.

/** The column that shows the id of each outside identity, so that a query can find its player. */
/** The secret by which a caller finds which account holds an outside login (schema.mjs). */
export const OUTSIDE_LOGIN = 'outside login';

export const LOGIN_COLUMNS = { facebook: 'FBID', gcenter: 'GCID', gpgames: 'GPID', siwa: 'APPLEID' };

/** The outside services that a player signs in with. Parse Server indexes each one's ids as unique among accounts. */
export const SIGN_IN_SERVICES = ['facebook', 'gpgames', 'siwa', 'gcenter', 'google', 'xiaomi'];
