// The command line of a server whose schema can be made to fail: at SIGUSR2 its next reading of the schema from the
// database fails, and at SIGWINCH its next write of a class's permissions waits, until the next SIGWINCH.

import '../../../server/host/quietParse.mjs';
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

const write = Adapter.prototype.setClassLevelPermissions;
let holding = false;
let release;
Adapter.prototype.setClassLevelPermissions = async function (...args) {
  if (holding) {
    holding = false;
    process.stderr.write('Permissions write held.\n');
    await new Promise((resolve) => (release = resolve));
  }
  return write.apply(this, args);
};
process.on('SIGWINCH', () => {
  if (release) return (process.stderr.write('Permissions write goes on.\n'), release());
  holding = true;
  process.stderr.write('Permissions write holds next.\n');
});

process.stderr.write(`Schema faults at signals to ${process.pid}.\n`);

await import('../../../server/cli.mjs');
