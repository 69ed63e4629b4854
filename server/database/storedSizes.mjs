// What a row holds as the database keeps it, by which a write's bounds count what the row already holds.

import { quote } from './Database.mjs';

/**
 * The bytes of the stored row, and of each of `columns` with its entries where it is a list; undefined for no row.
 * Parse Server keeps some columns under other names (ACL, password), which count as holding nothing here.
 */
export async function storedSizes(db, className, objectId, columns) {
  const sizes = columns.map((column, i) => {
    const stored = `(to_jsonb(r) -> $${i + 2})`;
    const entries = `CASE WHEN jsonb_typeof(${stored}) = 'array' THEN jsonb_array_length(${stored}) END`;
    return `octet_length(${stored}::text) AS "bytes${i}", ${entries} AS "entries${i}"`;
  });
  const table = quote(className);
  const [found] = await db.query(
    `SELECT octet_length(row_to_json(r)::text) AS "row", ${sizes.join(', ')} FROM ${table} r WHERE "objectId" = $1`,
    [objectId, ...columns],
  );
  if (!found) return undefined;
  const stored = columns.map((_, i) => ({ bytes: found[`bytes${i}`] ?? 0, entries: found[`entries${i}`] ?? 0 }));
  return { row: found.row, columns: stored };
}
