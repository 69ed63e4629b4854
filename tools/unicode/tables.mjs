// Writes the Unicode tables by which the game judges texts, as C++ ranges, from the server's own rules:
//   node tools/unicode/tables.mjs OUT_FILE
// So the game's fields and labels and the server agree on every letter, mark and undrawn character, in the rules'
// Unicode version, whatever the C library of the player's machine knows. A Node of another version makes no tables.
import { writeFileSync } from 'node:fs';
import { NAME_LETTER } from '../../server/shared/playerName.mjs';
import { MARK, UNDRAWABLE, UNICODE_VERSION, unicodeDifference } from '../../server/shared/sharedText.mjs';

const difference = unicodeDifference();
if (difference) throw new Error(`${difference} Build the game with a Node of Unicode ${UNICODE_VERSION}.`);

const LAST_CHARACTER = 0x10ffff;
const TABLES = {
  // Unicode's letters, categories Lu, Ll, Lt, Lm and Lo, less those that draw nothing: what a name may hold.
  LETTERS: NAME_LETTER,
  // Accents and other marks drawn on the character before them.
  MARKS: MARK,
  // What a shared text may not hold.
  UNDRAWABLE,
};

function rangesOf(rule) {
  const ranges = [];
  for (let character = 0; character <= LAST_CHARACTER; ++character) {
    if (!rule.test(String.fromCodePoint(character))) continue;
    const last = ranges.at(-1);
    if (last && last[1] === character - 1) last[1] = character;
    else ranges.push([character, character]);
  }
  return ranges;
}

const hex = (character) => `0x${character.toString(16).toUpperCase()}`;
const table = ([name, rule]) =>
  `constexpr std::pair<char32_t, char32_t> ${name}[] = {\n` +
  rangesOf(rule)
    .map(([first, last]) => `    {${hex(first)}, ${hex(last)}},`)
    .join('\n') +
  '\n};\n';
writeFileSync(
  process.argv[2],
  `// Made by tools/unicode/tables.mjs from Unicode ${UNICODE_VERSION}.\n${Object.entries(TABLES).map(table).join('')}`,
);
