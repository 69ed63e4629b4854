// The command line of a server whose next reading of the schema from the database fails, once it is sent SIGUSR2.

import { createRequire } from 'node:module';

const require = createRequire(new URL('../../../server/package.json', import.meta.url));
const { default: Adapter } = require('parse-server/lib/Adapters/Storage/Postgres/PostgresStorageAdapter.js');
const read = Adapter.prototype.getAllClasses;
let failing = false;
Adapter.prototype.getAllClasses = function (...args) {
  if (!failing) return read.apply(this, args);
  failing = false;
  return Promise.reject(new Error('The schema could not be read.'));
};
process.on('SIGUSR2', () => ((failing = true), process.stderr.write('Schema read fails next.\n')));
process.stderr.write(`Schema read fails at SIGUSR2 to ${process.pid}.\n`);

await import('../../../server/cli.mjs');
