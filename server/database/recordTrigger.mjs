// The columns of a player record that follow from the rest of it, whatever a save says.
//
// The record's version: every write of a record that the database accepts, by any road (a save of the game, a login,
// cloud code's own SQL), gives it a new "RecordVersion", the database's clock in microseconds and always above the
// last one, so that a version never comes back, not even after a restore from a backup. A new row keeps the version
// it is written with (a restore's), but none past the clock: versions stay so far below 2^53 that each write moves
// one by at least one, where a version near it would stop, its one added lost to the double's rounding. No client
// names the version of a new row (host/recordGuard.mjs), and the version that a save names is not kept.
//
// A save that names the version it was built on in "RecordBase" goes in only while the row still holds that version:
// the check runs under the row's lock, so of two saves built on one version only the first goes in, and the other
// fails with RECORD_OUTDATED. A write without a base always goes in. "RecordBase" itself is never kept.
//
// A game knows its own save whose answer was lost by the save's id, "RecordSave" ("device:run:number": the device's
// installation, the run of the game on it, the save's number in the run), which the row keeps in the list
// "RecordSaves" with the version the save was given ("device:run:number@version"): the newest save of each run that
// saved in the last KEPT_DAYS, of every device. A run saves one save after another, so the newest of its own is all it
// looks for, and other runs, of its own device or another, however many and however often they save meanwhile, never
// push it out: its repeat may come for as long as the run lasts, or until the next run on its folder takes what it
// left unsaved, and copies of one folder run at once under one device. Only a list as long as the row takes,
// KEPT_SAVES, drops the oldest. The version tells a run whether the row still holds its last save: after a restore
// from a backup, it holds an older one, or none.
//
// A save that changes the card that the player lends to their guild names it as it now is, in "LentCard" ('' where it
// is gone), and the write that saves it lends it, in place of the card lent, so that the record and the guild's deck
// never tell two cards: a card of another index is not lent so. "LentCard" itself is never kept.
//
// A save that redeems a promotion code names it, in "RedeemedCode", and the write that saves it uses the code up, where
// no write used it first, so that a redeeming is one write. "RedeemedCode" itself is never kept.
//
// A restore keeps each record it brought back beside that record's version, in "RecordRestored", so that a device whose
// newer record the restore stepped back can lay over its own what other copies saved on the restored one since. The
// database marks each row it writes with its table ("RecordTable"), which a restore brings back otherwise: a restore of
// the whole database makes the table anew, and one of the records' rows alone writes each row with the version it
// had. The first write on such a row keeps the row as it found it, as { version, taken, record }: the restored version,
// the version of that write, and the record's columns as the game reads them. It stays for as long as the saves' ids
// tell a stepped-back device from one that moved on, KEPT_DAYS. A copy that keeps its own record over the restored one
// names in its save, in "RecordHeld", the version it had confirmed, which the mark lists under "held": that whole save
// holds what the copies had played up to that version, so that another copy which had confirmed the same one, or a
// later one, lays over its record what was saved since on its own, not since the restored row. The save sends that
// confirmed record too, in "RecordHeldRecord", which the mark keeps as "heldRecord" for the latest version it lists: a
// copy that had confirmed a later version holds it already, and lays over its own what was saved since on it.
// "RecordHeld" and "RecordHeldRecord" themselves are never kept.

import { CREDITED_COLUMNS, KEPT_SAVE_DAYS } from './recordColumns.mjs';
import { RECORD_OUTDATED } from './refusals.mjs';
import { LOGIN_COLUMNS } from './logins.mjs';

// Others look a player up by these, so they show the identities that were proven and nothing else.
const loginIds = Object.entries(LOGIN_COLUMNS).map(
  ([provider, column]) => `NEW."${column}" := NEW."authData"->'${provider}'->>'id';`,
);

// A promotion code's states: not yet redeemed, and used up.
const PROMO_CODE_UNUSED = 0;
const PROMO_CODE_USED = 2;

const clockVersion = `floor(extract(epoch FROM clock_timestamp()) * 1000000)`;

/** For how long the row keeps the saves of each run, and how many saves at most. */
export const KEPT_DAYS = KEPT_SAVE_DAYS;
export const KEPT_SAVES = 1024;
const KEPT_MICROSECONDS = KEPT_DAYS * 24 * 3600 * 1e6;
// The newest save of each run, this save's first: an older save is kept unless it is of this run, or it is older than
// the days kept, or the list is full. A save kept before saves had versions counts as this one's age. One query reads
// the old list once and builds the new one at once: a loop that reads an entry of a long list at a time, and appends
// each to the list it builds, copies both lists again at every entry, which at a full list costs far more than the rest
// of the save.
const device = (entry) => `split_part(${entry}, ':', 1)`;
const run = (entry) => `split_part(${entry}, ':', 2)`;
const versionOf = (entry) => `coalesce(nullif(split_part(${entry}, '@', 2), '')::bigint, NEW."RecordVersion")`;
const isThisRun = (entry) =>
  `${device(entry)} = ${device('NEW."RecordSave"')} AND ${run(entry)} = ${run('NEW."RecordSave"')}`;
// A list that holds no save but this run's own keeps none of it, which its query would find at a cost of its own that
// is most of the trigger's: so it runs only where the list holds another.
const onlyThisRun = (list) => `coalesce(jsonb_array_length(${list}), 0) = 0 OR (jsonb_array_length(${list}) = 1
          AND ${isThisRun(`${list} ->> 0`)})`;
// The list is this trigger's alone (a write's own is put back), so it holds one entry a run, the newest first, with the
// versions they were given, which only grow: where its first entry is this run's, its last has a version within the
// days kept and it is no longer than the row takes, no other entry is this run's or older than the days kept, and the
// list keeps all but its first. A run saves one save after another, so most saves are of the run that saved last, and
// so keep a full list without its query, which reads every entry.
const keepsAllButFirst = (list) => `${isThisRun(`${list} ->> 0`)} AND jsonb_array_length(${list}) <= ${KEPT_SAVES}
          AND strpos(${list} ->> -1, '@') > 0 AND ${versionOf(`${list} ->> -1`)} >= NEW."RecordVersion" - ${KEPT_MICROSECONDS}`;
// The old list is read from its stored form once: each reading of the row's column would unpack it anew.
const keepSaves = `
        old_saves := '[]'::jsonb || OLD."RecordSaves";
        IF NOT (${onlyThisRun('old_saves')}) THEN
        IF ${keepsAllButFirst('old_saves')} THEN
          NEW."RecordSaves" := NEW."RecordSaves" || (old_saves - 0);
        ELSE
        NEW."RecordSaves" := NEW."RecordSaves" || coalesce((
          SELECT jsonb_agg(older ORDER BY at) FROM (
            SELECT older, at FROM jsonb_array_elements_text(old_saves) WITH ORDINALITY AS saves (older, at)
            WHERE NOT (${isThisRun('older')})
              AND ${versionOf('older')} >= NEW."RecordVersion" - ${KEPT_MICROSECONDS}
            ORDER BY at LIMIT ${KEPT_SAVES - 1}) kept), '[]');
        END IF;
        END IF;`;

// The lists that the record declares credited: "Notices" lists each notice, staff gift and event box whose reward the
// record holds, added by the save that credits it, "GiftReceivedIds" each friend whose gift of the day it holds,
// "DailyClaimIds" each daily mission claimed that day, and "WinReports" the newest wins that counted for the event and
// the guild (winReports.mjs). A write that adds one that the row holds already would credit it twice: it comes from a
// copy of the record that has not seen the other copy's credit, and is refused as built on an older record, so that the
// game fetches the row and takes its own credit back. Entries that a row held twice before may stay.
const CREDIT_LISTS = CREDITED_COLUMNS;
const countsOf = (list) => `(SELECT entry, count(*) AS count FROM jsonb_array_elements(${list}) entry GROUP BY entry)`;
const addsAHeldEntry = (column) => `EXISTS (
  SELECT 1 FROM ${countsOf(`NEW."${column}"`)} added LEFT JOIN ${countsOf(`coalesce(OLD."${column}", '[]')`)} held USING (entry)
  WHERE added.count > greatest(1, coalesce(held.count, 0)))`;
// A query runs only for a write that needs it: one of its own costs more than the rest of the trigger.
const refuseHeldEntries = CREDIT_LISTS.map(
  (column) => `
      IF NEW."${column}" IS DISTINCT FROM OLD."${column}" THEN
        IF ${addsAHeldEntry(column)} THEN
          RAISE EXCEPTION 'RecordOutdated' USING ERRCODE = '${RECORD_OUTDATED}';
        END IF;
      END IF;`,
);

// A column of the record as the game reads it: a date as Parse Server encodes one.
const readAsTheGame = (name, { type }) =>
  type === 'Date'
    ? `CASE WHEN OLD."${name}" IS NOT NULL THEN jsonb_build_object('__type', 'Date', 'iso',
         to_char(OLD."${name}" AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"')) END`
    : `to_jsonb(OLD."${name}")`;
// jsonb_build_object takes 100 arguments at most.
const PAIRS_PER_CALL = 40;
// The record as a write found it: the columns of the player's that a client may write, but the restored record and
// what a save sends beside the record, which no row keeps.
function recordFound({ fields, bounds, sentWithASave }) {
  const pairs = Object.entries(fields)
    .filter(([name]) => Object.hasOwn(bounds, name) && name !== 'RecordRestored' && !sentWithASave.includes(name))
    .map(([name, field]) => `'${name}', ${readAsTheGame(name, field)}`);
  const calls = [];
  for (let at = 0; at < pairs.length; at += PAIRS_PER_CALL) {
    calls.push(`jsonb_build_object(${pairs.slice(at, at + PAIRS_PER_CALL).join(', ')})`);
  }
  return calls.join(' || ');
}

/** The trigger of the records' class, `{ fields, bounds }` (schema.mjs). */
export const recordTrigger = (records) => `
  CREATE OR REPLACE FUNCTION keep_record_columns() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    old_saves jsonb;
  BEGIN
    ${loginIds.join('\n')}
    NEW."IsNPC" := NULL;
    NEW._rperm := ARRAY['*', NEW."objectId"];
    NEW._wperm := ARRAY[NEW."objectId"];
    IF TG_OP = 'INSERT' THEN
      IF NEW."RecordVersion" IS NULL THEN
        NEW."RecordTable" := TG_RELID::bigint;
        NEW."RecordRestored" := NULL;
      ELSE
        NEW."RecordTable" := 0;
      END IF;
      NEW."RecordVersion" := least(coalesce(NEW."RecordVersion", ${clockVersion}), ${clockVersion});
      NEW."RecordSaves" := NULL;
    ELSE
      IF NEW."RecordBase" IS DISTINCT FROM OLD."RecordVersion" AND NEW."RecordBase" IS NOT NULL THEN
        RAISE EXCEPTION 'RecordOutdated' USING ERRCODE = '${RECORD_OUTDATED}';
      END IF;
${refuseHeldEntries.join('')}
      NEW."RecordVersion" := greatest(${clockVersion}, coalesce(OLD."RecordVersion", 0) + 1);
      NEW."RecordSaves" := OLD."RecordSaves";
      IF NEW."RecordSave" IS NOT NULL THEN
        NEW."RecordSaves" := jsonb_build_array(NEW."RecordSave" || '@' || NEW."RecordVersion"::bigint);${keepSaves}
      END IF;
      NEW."RecordRestored" := OLD."RecordRestored";
      IF OLD."RecordTable" <> TG_RELID::bigint THEN
        NEW."RecordRestored" := jsonb_build_object('version', OLD."RecordVersion"::bigint,
          'taken', NEW."RecordVersion"::bigint, 'record', ${recordFound(records)});
      ELSIF (OLD."RecordRestored" ->> 'taken')::bigint < NEW."RecordVersion" - ${KEPT_MICROSECONDS} THEN
        NEW."RecordRestored" := NULL;
      END IF;
      IF NEW."RecordHeld" IS NOT NULL AND NEW."RecordRestored" IS NOT NULL THEN
        NEW."RecordRestored" := jsonb_set(NEW."RecordRestored", '{held}',
          coalesce(NEW."RecordRestored" -> 'held', '[]'::jsonb) || to_jsonb(NEW."RecordHeld"::bigint));
        IF NEW."RecordHeldRecord" IS NOT NULL AND
            coalesce((NEW."RecordRestored" -> 'heldRecord' ->> 'version')::bigint, 0) < NEW."RecordHeld"::bigint THEN
          NEW."RecordRestored" := NEW."RecordRestored" || jsonb_build_object('heldRecord',
            jsonb_build_object('version', NEW."RecordHeld"::bigint, 'record', NEW."RecordHeldRecord"));
        END IF;
      END IF;
      NEW."RecordTable" := TG_RELID::bigint;
      -- The card lent to the guild, as the save that changed it holds it (host/recordGuard.mjs), is lent in its write.
      IF NEW."LentCard" IS NOT NULL THEN
        UPDATE "GuildUser" SET "GuildCard" = NEW."LentCard", "updatedAt" = clock_timestamp()
          WHERE "UserId" = NEW."objectId" AND "GuildId" <> '' AND "GuildCard" <> ''
            AND (NEW."LentCard" = '' OR split_part("GuildCard", ',', 6) = split_part(NEW."LentCard", ',', 6));
      END IF;
      IF NEW."RedeemedCode" IS NOT NULL THEN
        UPDATE "PromoCode" SET "CodeState" = ${PROMO_CODE_USED}, "updatedAt" = clock_timestamp()
          WHERE "CodeId" = NEW."RedeemedCode" AND "CodeState" = ${PROMO_CODE_UNUSED};
      END IF;
    END IF;
    ${records.sentWithASave.map((name) => `NEW."${name}" := NULL;`).join('\n    ')}
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER keep_record_columns BEFORE INSERT OR UPDATE ON "_User"
    FOR EACH ROW EXECUTE FUNCTION keep_record_columns()`;
