// The columns of a player record that follow from the rest of it, whatever a save says.

import { LOGIN_COLUMNS } from './schema.mjs';

// Others look a player up by these, so they show the identities that were proven and nothing else.
const loginIds = Object.entries(LOGIN_COLUMNS).map(
  ([provider, column]) => `NEW."${column}" := NEW."authData"->'${provider}'->>'id';`,
);

export const RECORD_TRIGGER = `
  CREATE OR REPLACE FUNCTION keep_record_columns() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    ${loginIds.join('\n')}
    NEW."IsNPC" := NULL;
    NEW._rperm := ARRAY['*', NEW."objectId"];
    NEW._wperm := ARRAY[NEW."objectId"];
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER keep_record_columns BEFORE INSERT OR UPDATE ON "_User"
    FOR EACH ROW EXECUTE FUNCTION keep_record_columns()`;
