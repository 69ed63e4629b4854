// Gifts from the support staff: each goes to one player, who can do nothing with it but claim it.

import { STAFF_ROLE } from '../../database/schema.mjs';
import { aclFor, allowOnlyChangesTo, forbidden, invalid } from '../calls.mjs';

export function registerMailbox({ db }) {
  Parse.Cloud.beforeSave('GMGiftRequest', async ({ object, original, master }) => {
    if (original) {
      if (master) return;
      allowOnlyChangesTo(object, ['IsClaimed']);
      if (object.get('IsClaimed') !== true) throw forbidden('A gift cannot be unclaimed.');
      return;
    }
    const receiver = await db.first('_User', { objectId: String(object.get('ReceiverId')) });
    if (!receiver) throw invalid('ReceiverId');
    object.set('IsClaimed', false);
    object.setACL(aclFor({ readers: [receiver.objectId, `role:${STAFF_ROLE}`], writers: [receiver.objectId] }));
  });
}
