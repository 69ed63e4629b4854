#!/usr/bin/env node
// The backend's one command: it hosts the backend and carries the operator's tasks.

import './commands/nodeVersion.mjs';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { hostingCommands } from './commands/hosting.mjs';
import { operatorCommands } from './commands/operator.mjs';
import { createLog } from './host/log.mjs';

const commands = { ...hostingCommands, ...operatorCommands };

function help() {
  const entries = Object.entries(commands).map(([name, { usage, summary }]) => `  ${name} ${usage}\n      ${summary}`);
  return `Usage: node server/cli.mjs COMMAND --home DIR [OPTIONS]\n\n${entries.join('\n')}`;
}

async function main([name, ...args]) {
  if (!name || [name, ...args].includes('--help')) return console.log(help());
  if (!Object.hasOwn(commands, name)) throw new Error(`There is no command "${name}". Try --help.`);

  const { options = {}, required = [], run } = commands[name];
  const types = Object.entries({ home: 'string', ...options }).map(([option, type]) => [option, { type }]);
  const { values } = parseArgs({ args, options: Object.fromEntries(types) });
  const missing = ['home', ...required].find((option) => values[option] === undefined);
  if (missing) throw new Error(`"${name}" needs --${missing}. Try --help.`);
  await run({ ...values, home: resolve(values.home) });
}

// Parse Server keeps timers and connections of its own, so the process is ended explicitly. The failure goes to the
// standard error stream, as the log writes it, since it may quote the database's log.
main(process.argv.slice(2)).then(
  () => process.exit(0),
  (error) => {
    const isBug = error instanceof TypeError && !error.code;
    createLog()('error', isBug ? error.stack : (error.message ?? error));
    process.exit(1);
  },
);
