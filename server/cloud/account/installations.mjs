// A device's installation belongs to the player who saved it first. Only they, or the master key, read or change it;
// host/installationGuard.mjs refuses a save that names another's device.

import { aclFor, defineTrigger, forbidden } from '../calls.mjs';

export function registerInstallations({ db }) {
  defineTrigger(db, 'beforeSave', Parse.Installation, ({ object, user, master }) => {
    if (master) return;
    if (!user) throw forbidden('Installations are for players who are logged in.');
    object.setACL(aclFor({ readers: [user.id], writers: [user.id] }));
  });
}
