// What the tools' set-up installs on a fresh machine: the package of every program that they start.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

const run = (script, ...args) => spawnSync('bash', ['-c', script, 'test', ...args], { encoding: 'utf8' });

// The Debian packages that `install_dependencies OPTION` asks for, without installing anything.
function packagesAskedBy(option) {
  const asked = run(
    `source tools/lib/setup.sh
     install_debian() { printf '%s\\n' "$@"; }
     install_node() { :; }
     install_npm_packages() { :; }
     install_dependencies $1`,
    option,
  );
  assert.equal(asked.status, 0, asked.stderr);
  return asked.stdout.trim().split('\n');
}

// The package that holds a program of this machine, or undefined where it is not installed.
function packageOf(program) {
  const found = run('dpkg -S "$(readlink -f "$(command -v "$1")")" 2>/dev/null', program);
  return found.status === 0 ? found.stdout.split(':')[0] : undefined;
}

const USES = [
  { use: 'the game', option: '', programs: [] },
  { use: 'the benches', option: '--bench', programs: ['xvfb-run', 'Xvfb', 'xauth'] },
  { use: 'the checks', option: '--all', programs: ['xvfb-run', 'Xvfb', 'xauth', 'xdotool', 'clang-tidy-16'] },
];

test('each use of the tools installs the packages of the programs it starts', (t) => {
  const postgres = '/usr/lib/postgresql/15/bin/postgres';
  for (const { use, option, programs } of USES) {
    const asked = packagesAskedBy(option);
    for (const program of [postgres, ...programs]) {
      const needed = packageOf(program);
      if (!needed) t.diagnostic(`${program} is not installed here, so its package is not known`);
      else assert.ok(asked.includes(needed), `${use} needs ${needed}, for ${program}`);
    }
  }
});
