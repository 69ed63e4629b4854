// The bounds of every column that a client may write, and of whole rows, as the classes of schema.mjs declare them
// (`bounds`, `rowBound`): checked before a save is taken (host/boundsGuard.mjs), and held by the database itself where
// saves race each other.

import { OUT_OF_BOUNDS } from './refusals.mjs';
import { CLASSES } from './schema.mjs';

const declared = (entry) =>
  Object.entries(CLASSES).flatMap(([name, table]) => (table[entry] ? [[name, table[entry]]] : []));

/** Every class that a client may create or change, with every column of it. A column missing here cannot be set. */
export const COLUMN_BOUNDS = Object.fromEntries(declared('bounds'));

/** The bytes that a row may take as JSON, as the database writes it, of the classes bound by more than their columns. */
export const ROW_BOUNDS = Object.fromEntries(declared('rowBound'));

/** The fault of a value for a column, or undefined when the column takes it. */
export function columnFault(className, column, value) {
  const kind = COLUMN_BOUNDS[className]?.[column];
  if (!kind) return { message: 'cannot be set', tooLarge: false };
  return value === null ? undefined : kind.faultOf(value);
}

/** Whether a column takes the value: for copies of a player's values into rows that others read. */
export const fits = (className, column, value) => value !== undefined && !columnFault(className, column, value);

const refuse = (message) => `RAISE EXCEPTION '${message}' USING ERRCODE = '${OUT_OF_BOUNDS}'`;

// A number that a save changes stays in its range, whatever the road and however many saves race.
function numberChecks(table) {
  return Object.entries(COLUMN_BOUNDS[table])
    .filter(([, { type }]) => type === 'Number')
    .map(
      ([column, { min, max }]) => `
    IF NEW."${column}" NOT BETWEEN ${min} AND ${max}
       AND (TG_OP = 'INSERT' OR NEW."${column}" IS DISTINCT FROM OLD."${column}") THEN
      ${refuse(`${column} lies outside ${min} to ${max}.`)};
    END IF;`,
    )
    .join('');
}

// So does the number of a list's entries, which appends that race each other would take past it otherwise.
function listChecks(table) {
  return Object.entries(COLUMN_BOUNDS[table])
    .filter(([, { type, maxItems }]) => type === 'Array' && maxItems)
    .map(([column, { maxItems }]) => {
      const entries = (row) => `jsonb_array_length(${row}."${column}")`;
      return `
    IF ${entries('NEW')} > ${maxItems} AND (TG_OP = 'INSERT' OR ${entries('NEW')} > coalesce(${entries('OLD')}, 0)) THEN
      ${refuse(`${column} may hold at most ${maxItems} entries.`)};
    END IF;`;
    })
    .join('');
}

/**
 * Holds the row bounds in the database itself, for every road that writes and for saves that race each other. A row
 * stored before a bound may still shrink.
 */
export const ROW_BOUND_TRIGGERS = Object.entries(ROW_BOUNDS).map(
  ([table, bytes]) => `
  CREATE OR REPLACE FUNCTION "bound_row_${table}"() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    size int := octet_length(row_to_json(NEW)::text);
  BEGIN
    IF size > ${bytes} AND (TG_OP = 'INSERT' OR size > octet_length(row_to_json(OLD)::text)) THEN
      ${refuse(`A row of ${table} may take at most ${bytes} bytes.`)};
    END IF;${numberChecks(table)}${listChecks(table)}
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER "bound_row" BEFORE INSERT OR UPDATE ON "${table}"
    FOR EACH ROW EXECUTE FUNCTION "bound_row_${table}"()`,
);
