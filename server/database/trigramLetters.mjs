// The letters and digits by which the database's trigram indexes narrow a text: those that its C library classes so,
// which differ with the library's version, and leave out what Unicode calls digits beside 0 to 9 (`²`, `①`) and the
// letters that Unicode added after the library was made.

/** Of the signs of the text `candidates`, those that the database's trigrams take as letters, as one text. */
export async function trigramLetters(db, candidates) {
  const [{ letters }] = await db.query(
    `SELECT string_agg(sign, '') AS letters FROM regexp_split_to_table($1, '') AS sign
     WHERE show_trgm(sign || sign || sign) <> '{}'`,
    [candidates],
  );
  return letters ?? '';
}
