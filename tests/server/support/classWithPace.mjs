// The command line of a server whose table has gained GuildPoll, a class that players write at the pace of
// memberships, with no trigger of its own.

import { acl, id, text } from '../../../server/database/columnKinds.mjs';
import { CLASSES } from '../../../server/database/schema.mjs';

CLASSES.GuildPoll = {
  fields: { GuildId: { type: 'String' }, Question: { type: 'String' } },
  permissions: { create: { requiresAuthentication: true } },
  bounds: { GuildId: id(), Question: text(64), ACL: acl() },
  pace: 'membership',
  indexes: [`("GuildId")`],
};

await import('../../../server/cli.mjs');
