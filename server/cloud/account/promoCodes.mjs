// Promotion codes: a player finds a code only by knowing it, and uses it up once.

import { allowOnlyChangesTo, forbidden } from '../calls.mjs';

const UNUSED = 0;

export function registerPromoCodes({ db }) {
  Parse.Cloud.beforeFind('PromoCode', ({ query, master }) => {
    const { CodeId, objectId } = query.toJSON().where;
    if (!master && typeof (CodeId ?? objectId) !== 'string') throw forbidden('Codes cannot be listed.');
  });

  Parse.Cloud.beforeSave('PromoCode', async ({ object, master }) => {
    if (master) return;
    allowOnlyChangesTo(object, ['CodeState']);
    // Taken here in one statement, so that of two players at once only one gets through.
    const taken = await db.query(
      `UPDATE "PromoCode" SET "CodeState" = $2
       WHERE "objectId" = $1 AND coalesce("CodeState", $3) = $3 AND $2 <> $3 RETURNING 1`,
      [object.id, Number(object.get('CodeState')) || UNUSED, UNUSED],
    );
    if (taken.length === 0) throw forbidden('This code has been used.');
  });
}
