// The command line of a server whose migration has gained a trigger since its database last migrated, as a newer
// build's may have.

import { MIGRATION } from '../../../server/database/migrate.mjs';

const ADDED_TRIGGER = 'stamp_chat_line';

MIGRATION.push(`
  CREATE OR REPLACE FUNCTION ${ADDED_TRIGGER}() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER ${ADDED_TRIGGER} BEFORE INSERT ON "GuildChat" FOR EACH ROW EXECUTE FUNCTION ${ADDED_TRIGGER}()`);

await import('../../../server/cli.mjs');
