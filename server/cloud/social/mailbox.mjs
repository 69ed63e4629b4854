// The mailbox's rows from the staff: notices for everyone, and gifts, each to one player, who can only claim it.

import { STAFF_ROLE } from '../../database/schema.mjs';
import {
  aclFor,
  allowOnlyDeclaredChanges,
  defineTrigger,
  forbidden,
  invalid,
  takeClaim,
  textField,
} from '../calls.mjs';

const CLAIMED = 'This gift has been claimed.';

// Staff schedule notices ahead: a player sees one from its AvailableDate until its ExpiryDate, by the server's clock.
async function withinNoticeDays(db, query) {
  const now = { __type: 'Date', iso: (await db.now()).toISOString() };
  const asked = query.toJSON();
  query.withJSON({
    ...asked,
    where: { $and: [asked.where, { AvailableDate: { $lte: now }, ExpiryDate: { $gt: now } }] },
  });
}

export function registerMailbox({ db }) {
  defineTrigger(db, 'beforeFind', 'NoticeRequest', ({ query, master }) =>
    master ? undefined : withinNoticeDays(db, query),
  );

  defineTrigger(db, 'beforeSave', 'GMGiftRequest', async (request) => {
    const { object, original, master } = request;
    if (original) {
      if (master) return;
      allowOnlyDeclaredChanges(request);
      if (object.get('IsClaimed') !== true) throw forbidden('A gift cannot be unclaimed.');
      return takeClaim(db, request, 'IsClaimed', { isOpen: (claimed) => claimed !== true, refusal: CLAIMED });
    }
    const receiver = await db.first('_User', { objectId: textField(object, 'ReceiverId') });
    if (!receiver) throw invalid('ReceiverId');
    object.set('IsClaimed', false);
    object.setACL(aclFor({ readers: [receiver.objectId, `role:${STAFF_ROLE}`], writers: [receiver.objectId] }));
  });
}
