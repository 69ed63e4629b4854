// An older Node than the package's `engines` names fails on the first module that uses what it lacks, in words that
// name neither Node nor the version. So the command looks first, before it loads anything else.

import { readFileSync } from 'node:fs';

const { engines } = JSON.parse(readFileSync(new URL('../package.json', import.meta.url), 'utf8'));
const oldest = /(\d+)\.(\d+)\.(\d+)/.exec(engines.node).slice(1).map(Number);
const running = process.versions.node.split('.').map(Number);
const order = running.map((part, i) => part - oldest[i]).find((difference) => difference !== 0) ?? 0;
if (order < 0) {
  console.error(
    `The server needs Node ${oldest.join('.')} or later, and this is Node ${process.versions.node}. ` +
      'Debian 12 ships Node 18: install a newer one (docs/backend.md, "A backend for many players").',
  );
  process.exit(1);
}
