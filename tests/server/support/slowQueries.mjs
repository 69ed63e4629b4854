// The queries that would hold a database connection for long, had they run: each passes the rules of which rows a
// query reads, and asks the database for work that grows far faster than the rows it names.

/** A text of a player's own, on which a pattern that refers back tries every way to split it. */
export const BACKTRACKED_TEXT = `b${'a'.repeat(190)}b`;
/** A pattern that refers back to what it matched. */
export const BACKTRACKING = 'b(a*)(a*)(a*)\\1\\2\\3\\1b';

const many = (count, make) => Array.from({ length: count }, (_, i) => make(i));

/**
 * `[className, where]` of each slow form, asked by the player of `playerId`, whose `DataDict.k` holds
 * BACKTRACKED_TEXT; `tooLong` is the length of a list, or of a pattern, past the bounds.
 */
export function slowQueryForms(playerId, { values, pattern }) {
  return [
    ['_User', { objectId: playerId, 'DataDict.k': { $regex: BACKTRACKING } }],
    ['_User', { objectId: playerId, 'DataDict.k': { $regex: '(a+)+c' } }],
    ['_User', { objectId: playerId, 'DataDict.k': { $regex: 'a'.repeat(pattern + 1) } }],
    ['Guild', { $or: many(3000, (i) => ({ objectId: `g${i}` })) }],
    // Alternatives within alternatives, each few, which multiply.
    [
      'Guild',
      { $or: many(4, (i) => ({ $or: many(4, (j) => ({ $or: many(4, (k) => ({ objectId: `g${i}${j}${k}` })) })) })) },
    ],
    ['Guild', { objectId: { $in: many(values + 1, (i) => `g${i}`) } }],
    ['Guild', { objectId: { $nin: many(values + 1, (i) => `g${i}`) }, LeaderId: { $ne: '' } }],
    // A pattern that matches every name, beside a filter that no index takes: the whole table for no row.
    ['Guild', { GuildName: { $regex: '.' }, GuildDesc: { $regex: 'zzzz' } }],
    ['Guild', { LeaderId: { $ne: '' }, GuildName: { $regex: 'Com' }, Tier: 9 }],
    // Patterns that a trigram index cannot narrow, though they hold three letters.
    ['GMGiftRequest', { ReceiverId: { $regex: '(x7q)?' } }],
    ['GMGiftRequest', { ReceiverId: { $regex: 'x7q|.' } }],
    // Many constraints of one row, each of a path of its own: the database plans each beside every other.
    ['_User', { objectId: playerId, ...Object.fromEntries(many(1000, (i) => [`DataDict.k${i}`, { $ne: 'x' }])) }],
    ['Guild', { objectId: 'g0', ...Object.fromEntries(many(5000, (i) => [`Avatar.k${i}`, 'x'])) }],
  ];
}

/** The path and body of a query in a body, as long as it likes: its address would be too long for a head. */
export const queryRequest = (className, where) => ({
  path: className === '_User' ? 'users' : `classes/${className}`,
  body: { _method: 'GET', where },
});
