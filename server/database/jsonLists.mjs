// Lists kept in a row's JSON columns, as SQL.

/** The list that `list` holds, or an empty one where it holds none. */
export const listOf = (list) => `CASE WHEN jsonb_typeof(${list}) = 'array' THEN ${list} ELSE '[]'::jsonb END`;

/** In a trigger of an update, the items that the row's `column` gained by it. */
export const added = (column) =>
  `SELECT jsonb_array_elements_text(${listOf(`NEW."${column}"`)})
   EXCEPT SELECT jsonb_array_elements_text(${listOf(`OLD."${column}"`)})`;
