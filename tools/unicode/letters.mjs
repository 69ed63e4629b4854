// Writes the ranges of the letters that a name may hold (Unicode's letters, categories Lu, Ll, Lt, Lm and Lo, less
// those that draw nothing) as C++ initialisers:
//   node tools/unicode/letters.mjs OUT_FILE
// They come from the server's name rule, so that the game and the server agree on every name.
import { writeFileSync } from 'node:fs';
import { NAME_LETTER } from '../../server/shared/playerName.mjs';

const LAST_CHARACTER = 0x10ffff;

const ranges = [];
for (let character = 0; character <= LAST_CHARACTER; ++character) {
  if (!NAME_LETTER.test(String.fromCodePoint(character))) continue;
  const last = ranges.at(-1);
  if (last && last[1] === character - 1) last[1] = character;
  else ranges.push([character, character]);
}

const hex = (character) => `0x${character.toString(16).toUpperCase()}`;
const lines = ranges.map(([first, last]) => `{${hex(first)}, ${hex(last)}},`);
writeFileSync(
  process.argv[2],
  `// Made by tools/unicode/letters.mjs from Unicode ${process.versions.unicode}.\n${lines.join('\n')}\n`,
);
