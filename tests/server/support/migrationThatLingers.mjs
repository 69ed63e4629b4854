// The command line of a server whose migration has gained a trigger on the records, and after it a statement that
// works on for a while, as a newer build's may rewrite many rows after changing a trigger.

import { MIGRATION } from '../../../server/database/migrate.mjs';

MIGRATION.push(
  `CREATE OR REPLACE FUNCTION note_nothing() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$`,
  `CREATE OR REPLACE TRIGGER note_nothing AFTER UPDATE ON "_User" FOR EACH STATEMENT EXECUTE FUNCTION note_nothing()`,
  `SELECT pg_sleep(4) AS lingering_statement`,
);

await import('../../../server/cli.mjs');
