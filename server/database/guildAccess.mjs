// Who reads a player's GuildUser row: the player, the members of their guild, and the officers of every guild they
// ask to join, who decide on them by it. The database gives the row that ACL at each change of the row, whichever code
// makes it, and at each new request. A request that goes leaves its officers the row as it was until the player's next
// change of it, which every guild action makes: so they learn nothing newer, and the player's row, which every
// transaction locks before the player's requests, is not locked after them.

import { guildMembersRole, guildOfficersRole } from './schema.mjs';

const [MEMBERS, OFFICERS] = [guildMembersRole(''), guildOfficersRole('')];

export const GUILD_ACCESS_TRIGGERS = `
  CREATE OR REPLACE FUNCTION guild_user_readers(player text, guild text) RETURNS text[] LANGUAGE sql STABLE AS $$
    SELECT ARRAY[player]
      || CASE WHEN coalesce(guild, '') = '' THEN '{}'::text[] ELSE ARRAY['${MEMBERS}' || guild] END
      || ARRAY(SELECT '${OFFICERS}' || request."GuildId" FROM "GuildRequest" AS request
               WHERE request."UserId" = player ORDER BY request."GuildId")
  $$;
  CREATE OR REPLACE FUNCTION share_guild_user() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    NEW._rperm := guild_user_readers(NEW."UserId", NEW."GuildId");
    NEW._wperm := '{}';
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER share_guild_user BEFORE INSERT OR UPDATE ON "GuildUser"
    FOR EACH ROW EXECUTE FUNCTION share_guild_user();

  CREATE OR REPLACE FUNCTION share_applicant() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    UPDATE "GuildUser" SET _rperm = NULL WHERE "UserId" = NEW."UserId";
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER share_applicant AFTER INSERT ON "GuildRequest"
    FOR EACH ROW EXECUTE FUNCTION share_applicant()`;

/**
 * Gives the rows that a running server made before their ACL was kept, or under another rule, the one above. It reads
 * every row but rewrites only those whose ACL differs, so that at a migration of a database in play, whose rows already
 * hold it, it locks none of the players' rows (rewriting a million took 26 s, and each player's guild writes waited).
 */
export const SHARE_EXISTING_GUILD_USERS = `UPDATE "GuildUser" SET _rperm = NULL
  WHERE _rperm IS DISTINCT FROM guild_user_readers("UserId", "GuildId") OR _wperm IS DISTINCT FROM '{}'`;
