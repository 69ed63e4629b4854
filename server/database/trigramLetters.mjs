// The letters and digits by which the database's trigram indexes narrow a pattern's search. Its trigrams of a text take
// those that its C library classes so, which differ with the library's version, and leave out what Unicode calls
// digits beside 0 to 9 (`²`, `①`) and the letters that Unicode added after the library was made. Its search by a
// pattern takes fewer: it reads the letters of a pattern through the pattern's own table of signs, which lists the
// first 2,048 of them one by one and no others, so that a letter past them, or one whose other case lies past them
// (`ɐ`, whose capital is `Ɐ`), narrows nothing. So the letters are learned from the pattern search itself: a pattern
// narrows where the index, asked for its rows, leaves out a row that holds none of its letters.

import { quote } from './Database.mjs';

/** How many signs, from the first, the pattern search lists one by one: those past them narrow no pattern. */
export const PATTERN_LISTED_SIGNS = 0x800;

// A row whose text holds none of the letters asked of it, and the most of them that one pattern asks: past some
// hundred alternatives, the database gives up narrowing the pattern at all.
const PROBE_TEXT = 'zzzz';
const PROBED_AT_ONCE = 32;

// Whether the database's pattern search of the probe's table, by a pattern, leaves its row out by the index alone.
const NARROWS = `CREATE FUNCTION pg_temp.narrows(pattern text, operator text) RETURNS boolean LANGUAGE plpgsql AS $$
  DECLARE plan json;
  BEGIN
    EXECUTE format('EXPLAIN (ANALYZE, FORMAT JSON, TIMING OFF, SUMMARY OFF) SELECT FROM trigram_probe WHERE t %s %L',
      operator, pattern) INTO plan;
    RETURN plan->0->'Plan'->>'Node Type' = 'Bitmap Heap Scan'
      AND (plan->0->'Plan'->>'Rows Removed by Index Recheck')::int = 0;
  END $$`;

/** Of each of `patterns`, whether the pattern search by it with `operator` narrows: in one statement. */
async function narrowEach(tx, patterns, operator) {
  if (patterns.length === 0) return [];
  const [{ narrowed }] = await tx.query(
    `SELECT array_agg(pg_temp.narrows(pattern, $2) ORDER BY at) AS narrowed
     FROM unnest($1::text[]) WITH ORDINALITY AS asked (pattern, at)`,
    [patterns, operator],
  );
  return narrowed;
}

const triple = (sign) => sign.repeat(3);
const blocksOf = (signs, size) =>
  Array.from({ length: Math.ceil(signs.length / size) }, (_, i) => signs.slice(i * size, (i + 1) * size));

/**
 * Of `signs`, those whose run of three the pattern search by `operator` narrows by. A pattern of alternatives narrows
 * only where each does, and one that asks for each in turn where any does; so a block is learned whole by one question
 * or two, and only the blocks that mix the two are split, all those of a round at once.
 */
async function narrowingOf(tx, signs, operator) {
  const letters = [];
  let blocks = blocksOf(signs, PROBED_AT_ONCE);
  while (blocks.length > 0) {
    const holdsSome = await narrowEach(
      tx,
      blocks.map((block) => block.map(triple).join('.*')),
      operator,
    );
    const mixed = blocks.filter((_, i) => holdsSome[i]);
    const holdsAll = await narrowEach(
      tx,
      mixed.map((block) => block.map(triple).join('|')),
      operator,
    );
    blocks = [];
    mixed.forEach((block, i) => {
      if (holdsAll[i]) letters.push(...block);
      else blocks.push(...blocksOf(block, Math.ceil(block.length / 2)));
    });
  }
  return letters;
}

/**
 * Of the signs of the text `candidates`, none of them an ASCII sign nor past PATTERN_LISTED_SIGNS, those that the database's trigram search narrows
 * a pattern by, with or without case, and a text by: as one text.
 */
export async function trigramLetters(db, candidates) {
  return db.transaction(async (tx) => {
    await tx.query('SET LOCAL enable_seqscan = off');
    await tx.query('CREATE TEMPORARY TABLE trigram_probe (t text) ON COMMIT DROP');
    await tx.query('INSERT INTO trigram_probe VALUES ($1)', [PROBE_TEXT]);
    await tx.query('CREATE INDEX ON trigram_probe USING gin (t gin_trgm_ops)');
    const [{ indexed }] = await tx.query(
      `SELECT coalesce(string_agg(sign, ''), '') AS indexed FROM regexp_split_to_table($1, '') AS sign
       WHERE show_trgm(sign || sign || sign) <> '{}'`,
      [candidates],
    );
    await tx.query(NARROWS);
    // A sign narrows only where it narrows both with and without case: the second asks of the first's alone.
    const withCase = await narrowingOf(tx, [...indexed], '~');
    const letters = await narrowingOf(tx, withCase, '~*');
    await tx.query('DROP FUNCTION pg_temp.narrows');
    return letters.join('');
  });
}

/**
 * What the database's statistics tell of the texts of each of `columns` (`{ table, column }`): the rows of its table,
 * and the sample of its texts that they keep, each folded to the case that a trigram index reads and with the share of
 * the rows that it stands for. So the share of the rows that hold some letters is told without reading any of them. A
 * table that was never analysed, or not since it held rows, tells nothing: its rows are counted, up to `few` and one
 * past, and a table of more than `few` with no sample is told as `rows: Infinity`, since any of its rows may hold any
 * letters.
 */
export async function textSamples(db, columns, few) {
  const found = await db.query(
    `SELECT asked.at, greatest(c.reltuples, 0) AS rows, s.null_frac AS empty,
       coalesce(s.most_common_vals::text::text[], '{}') AS common, coalesce(s.most_common_freqs, '{}') AS shares,
       coalesce(s.histogram_bounds::text::text[], '{}') AS spread
     FROM unnest($1::text[], $2::text[]) WITH ORDINALITY AS asked (tab, col, at)
     JOIN pg_stats s ON s.schemaname = current_schema() AND s.tablename = asked.tab AND s.attname = asked.col
     JOIN pg_class c ON c.oid = to_regclass(format('%I.%I', s.schemaname, s.tablename))`,
    [columns.map(({ table }) => table), columns.map(({ column }) => column)],
  );
  const samples = columns.map(() => ({ rows: 0, sample: [] }));
  for (const { at, rows, empty, common, shares, spread } of found) {
    const spreadShare =
      spread.length > 0 ? (1 - empty - shares.reduce((sum, share) => sum + share, 0)) / spread.length : 0;
    const sample = [
      ...common.map((text, i) => ({ text: text.toLowerCase(), share: shares[i] })),
      ...spread.map((text) => ({ text: text.toLowerCase(), share: spreadShare })),
    ];
    samples[Number(at) - 1] = { rows: Number(rows), sample, told: true };
  }
  const counted = new Map();
  for (const [i, { table }] of columns.entries()) {
    if (samples[i].told) continue;
    if (!counted.has(table)) {
      const [{ rows }] = await db.query(
        `SELECT count(*)::int AS rows FROM (SELECT FROM ${quote(table)} LIMIT ${few + 1}) AS kept`,
      );
      counted.set(table, rows > few ? Infinity : rows);
    }
    samples[i] = { rows: counted.get(table), sample: [] };
  }
  return samples.map(({ rows, sample }) => ({ rows, sample }));
}
