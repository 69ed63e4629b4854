// Writes the Unicode tables by which the game judges texts, as C++ ranges, from the server's own rules:
//   node tools/unicode/tables.mjs OUT_FILE
// So the game's fields and labels and the server agree on every letter, mark and undrawn character, in the rules'
// Unicode version, whatever the C library of the player's machine knows. A Node of another version makes them of its
// own, with a warning: the game then agrees with a server on the same Node (as the private backend is), and a server
// on the rules' version may refuse a text that the game takes, which the player is told in words.
import { writeFileSync } from 'node:fs';
import { NAME_LETTER } from '../../server/shared/playerName.mjs';
import { MARK, UNDRAWABLE, unicodeDifference } from '../../server/shared/sharedText.mjs';

const difference = unicodeDifference();
if (difference) console.warn(`${difference} The game's tables are made of Unicode ${process.versions.unicode}.`);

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
  `// Made by tools/unicode/tables.mjs from Unicode ${process.versions.unicode}.\n${Object.entries(TABLES).map(table).join('')}`,
);
