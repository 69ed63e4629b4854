// The command line of a server that tells, on its standard error, where the first context of its promises was opened:
// once one is, every promise of the process carries it, which costs a busy server a tenth of its time and more.

import { AsyncLocalStorage } from 'node:async_hooks';

process.stderr.write('Contexts of promises are watched.\n');
let isTold = false;
for (const name of ['run', 'enterWith']) {
  const open = AsyncLocalStorage.prototype[name];
  AsyncLocalStorage.prototype[name] = function (...args) {
    if (!isTold) process.stderr.write(`A context of promises was opened: ${new Error().stack}\n`);
    isTold = true;
    return open.apply(this, args);
  };
}

await import('../../../server/cli.mjs');
