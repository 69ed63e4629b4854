// Writes the bounds of what the server takes from one player for the others, as C++ constants, from the server's own
// columns and rules, so that the driver's hostile texts stand at the server's edge wherever it moves:
//   node tools/driver/bounds.mjs OUT_FILE
import { writeFileSync } from 'node:fs';
import { RULES } from '../../server/cloud/guild/rules.mjs';
import { RECORD_COLUMNS } from '../../server/database/columnKinds.mjs';
import { MOST_MARKS_ON_A_CHARACTER } from '../../server/shared/sharedText.mjs';

const BOUNDS = {
  // In UTF-16 units, as the server counts them.
  LONGEST_PLAYER_NAME: ['int', RECORD_COLUMNS.PlayerName.max],
  LONGEST_GUILD_NAME: ['int', RULES.maxNameLength],
  LONGEST_DESCRIPTION: ['int', RULES.maxDescriptionLength],
  LONGEST_CHAT_LINE: ['int', RULES.maxMessageLength],
  MOST_MARKS_ON_A_CHARACTER: ['int', MOST_MARKS_ON_A_CHARACTER],
  // Each count of what a player did, as the record's tallies bound it.
  LARGEST_TALLY: ['int', RECORD_COLUMNS.TotalSessionDict.entry.max],
  // In minutes.
  LONGEST_PLAY: ['double', RECORD_COLUMNS.TotalPlayTime.max],
};

const constant = ([name, [type, value]]) => `inline constexpr ${type} ${name} = ${value};\n`;
writeFileSync(
  process.argv[2],
  `// Made by tools/driver/bounds.mjs from the server's columns and rules.\n${Object.entries(BOUNDS).map(constant).join('')}`,
);
