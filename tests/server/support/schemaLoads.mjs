// The command line of a server that counts how often Parse Server loads its schema, and tells the count on SIGUSR2.

import '../../../server/host/quietParse.mjs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../../server/package.json', import.meta.url));
const schemas = require('parse-server/lib/Controllers/SchemaController.js');
const load = schemas.load;
let loads = 0;
schemas.load = (...args) => ((loads += 1), load(...args));
process.on('SIGUSR2', () => process.stderr.write(`Schema loads so far: ${loads}.\n`));
process.stderr.write(`Schema loads at SIGUSR2 to ${process.pid}.\n`);

await import('../../../server/cli.mjs');
