// The database's refusals: the SQLSTATE that each of our triggers raises, and how each is told to the caller, as the
// game knows it, where Parse Server would answer 500. Every road that meets a database error tells it through here.

import { isMalformedStatement } from './busy.mjs';

/** A write built on a record that has moved on since (recordTrigger.mjs). */
export const RECORD_OUTDATED = 'MV409';
/** A value or a row beyond its bound (bounds.mjs). */
export const OUT_OF_BOUNDS = 'MV413';
/** A friend request that would open one more than the cap (friendRequests.mjs). */
export const TOO_MANY_OPEN_REQUESTS = 'MV419';
/** A save that lists a claim that the server does not take, named in the error's detail (listedClaims.mjs). */
export const CLAIM_REFUSED = 'MV410';

/** The game sends its player to the store when it meets this: its version is older than the operator takes. */
export const updateRequired = () => new Parse.Error(Parse.Error.SCRIPT_FAILED, 'UpdateRequired');

/** The game fetches the newer record and saves again when it meets this. */
const recordOutdated = () => new Parse.Error(Parse.Error.SCRIPT_FAILED, 'RecordOutdated');

/** The game takes back the credit of the claim named, and saves the rest of its play again. */
const claimRefused = ({ detail }) => new Parse.Error(Parse.Error.SCRIPT_FAILED, `ClaimRefused ${detail}`);

export const tooManyOpenRequests = () =>
  new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Too many friend requests are waiting for an answer.');

// Saves at once can each pass the check of their request, and the database then holds the bound: the refusal is the
// one that a single save beyond it gets, in the database's words, which name the bound.
const outOfBounds = ({ message }) => new Parse.Error(Parse.Error.OBJECT_TOO_LARGE, message);

const REFUSALS = {
  [RECORD_OUTDATED]: recordOutdated,
  [CLAIM_REFUSED]: claimRefused,
  [TOO_MANY_OPEN_REQUESTS]: tooManyOpenRequests,
  [OUT_OF_BOUNDS]: outOfBounds,
};

/** Whether cloud code's save of a record was refused, as told, for being built on a version that has moved on. */
export const isOutdated = (error) => {
  const told = recordOutdated();
  return error?.code === told.code && error.message === told.message;
};
/** Whether the database refused a write of a record as a save of it is refused: moved on, or beyond a bound. */
export const isRefusedWrite = (error) => [RECORD_OUTDATED, OUT_OF_BOUNDS].includes(error?.code);

// A value that the database cannot take as what its place holds (SQLSTATE class 22, the data exceptions): Parse Server
// checks the types of columns, not of the entries in a dictionary, so a raise of an entry that holds a text reaches it.
// Parse Server writes values into the statement's text, where a NUL, which ends it, is a protocol violation.
const isDataException = (error) =>
  typeof error?.code === 'string' && (error.code.startsWith('22') || isMalformedStatement(error));
const wrongType = () =>
  new Parse.Error(Parse.Error.INCORRECT_TYPE, 'A value of the request is not of the type that its place holds.');

/** The refusal that the game knows for an error of the database, or the error itself. */
export const toldRefusal = (error) => REFUSALS[error?.code]?.(error) ?? (isDataException(error) ? wrongType() : error);
