// The command line of a server whose table has gained GuildPoll, a class that players write at the pace of
// memberships and whose rows' changes touch only their question, and GuildPin, whose rows players make freely but delete at that pace, neither with a trigger of its own.

import { acl, id, text } from '../../../server/database/columnKinds.mjs';
import { CLASSES } from '../../../server/database/schema.mjs';

CLASSES.GuildPoll = {
  fields: { GuildId: { type: 'String' }, Question: { type: 'String' } },
  permissions: { create: { requiresAuthentication: true }, update: { requiresAuthentication: true } },
  bounds: { GuildId: id(), Question: text(64), ACL: acl() },
  updates: ['Question'],
  pace: 'membership',
  indexes: [`("GuildId")`],
};

CLASSES.GuildPin = {
  fields: { GuildId: { type: 'String' } },
  permissions: { create: { requiresAuthentication: true }, delete: { requiresAuthentication: true } },
  bounds: { GuildId: id(), ACL: acl() },
  pace: 'own',
  deletePace: 'membership',
  indexes: [`("GuildId")`],
};

await import('../../../server/cli.mjs');
