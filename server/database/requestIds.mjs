// The ids of the writes that Parse Server has carried out (`_Idempotency`), by which it refuses the same write twice.

/** Forgets that the write with this request id was carried out, so that it is carried out when it comes again. */
export const forgetCarriedOutWrite = (db, id) => db.query('DELETE FROM "_Idempotency" WHERE "reqId" = $1', [id]);
