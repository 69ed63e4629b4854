// Promotion codes: a player finds a code only by knowing it, and uses it up once.

import { allowOnlyDeclaredChanges, defineTrigger, forbidden, takeClaim } from '../calls.mjs';

const UNUSED = 0;

export function registerPromoCodes({ db }) {
  defineTrigger(db, 'beforeFind', 'PromoCode', ({ query, master }) => {
    const { CodeId, objectId } = query.toJSON().where;
    if (!master && typeof (CodeId ?? objectId) !== 'string') throw forbidden('Codes cannot be listed.');
  });

  defineTrigger(db, 'beforeSave', 'PromoCode', async (request) => {
    if (request.master) return;
    allowOnlyDeclaredChanges(request);
    const used = 'This code has been used.';
    const state = request.object.get('CodeState');
    if (typeof state !== 'number' || state === UNUSED) throw forbidden(used);
    await takeClaim(db, request, 'CodeState', { isOpen: (state) => (state ?? UNUSED) === UNUSED, refusal: used });
  });
}
