// The server's folders stand in layers, and an import may only point down or sideways: the database knows neither the
// features nor the process that serves them, the features know no request check, and the commands stand on top.
// And database/ owns every statement of SQL: above it, each is a named function of a module there.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const SERVER = resolve(dirname(fileURLToPath(import.meta.url)), '../../server');

// Each folder's height; a file at the top of server/ stands above them all.
const HEIGHTS = { shared: 0, database: 1, cloud: 2, host: 3, private: 4, commands: 5, '.': 6 };

function sources(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'node_modules' ? [] : sources(path);
    return entry.name.endsWith('.mjs') ? [path] : [];
  });
}

// Static imports, re-exports and dynamic imports, of modules given by a relative path in any kind of quotes; and a
// dynamic import of a path worked out as the module runs, which no reading can judge.
const IMPORT = /(?:\bfrom\s*|\bimport\s*\(?\s*)(['"`])(\.{1,2}\/[^'"`]+)\1/g;
const COMPUTED_IMPORT = /\bimport\s*\(\s*(?!(['"`])[^'"`$]+\1\s*\))/;

const importsIn = (text, folder) => [...text.matchAll(IMPORT)].map(([, , target]) => resolve(folder, target));
const importsOf = (file) => importsIn(readFileSync(file, 'utf8'), dirname(file));

// What only database/ may hold: the database's client, a call of Database's `query`, which takes SQL, and SQL itself.
const DATABASE_ONLY = {
  'the database client': /\bfrom\s*'pg'|\bimport\s*\(\s*'pg'/,
  'a call of query(), which takes SQL': /\.query\s*\(/,
  SQL: /\b(SELECT\s+\S|INSERT\s+INTO|UPDATE\s+"|DELETE\s+FROM|CREATE\s+(OR\s+REPLACE|TABLE|INDEX|UNIQUE)|ALTER\s+TABLE|DROP\s+(TABLE|INDEX|TRIGGER|FUNCTION))\b/,
};

function databaseOnlyIn(file) {
  const text = readFileSync(file, 'utf8');
  return Object.entries(DATABASE_ONLY)
    .filter(([, pattern]) => pattern.test(text))
    .map(([what]) => `${relative(SERVER, file)} holds ${what}`);
}

const folderOf = (path) => relative(SERVER, path).split('/').slice(0, -1)[0] ?? '.';

test('an import is found however it is spelled', () => {
  const spellings = [
    `import { a } from '../host/a.mjs';`,
    `import { a } from "../host/a.mjs";`,
    `import '../host/a.mjs';`,
    `export * from '../host/a.mjs';`,
    `const a = await import('../host/a.mjs');`,
    'const a = await import(`../host/a.mjs`);',
  ];
  for (const text of spellings) assert.deepEqual(importsIn(text, '/s/database'), ['/s/host/a.mjs'], text);
  for (const text of ['await import(name)', 'await import(`../${name}.mjs`)', "await import('../' + name)"]) {
    assert.ok(COMPUTED_IMPORT.test(text), text);
  }
  assert.ok(!COMPUTED_IMPORT.test("await import('../host/a.mjs')"));
});

test('every import in server/ points down its layers or sideways', () => {
  const files = sources(SERVER);
  assert.ok(files.length > 50, `only ${files.length} modules under ${SERVER}`);
  const upward = [];
  for (const file of files) {
    const from = folderOf(file);
    assert.ok(from in HEIGHTS, `${relative(SERVER, file)} lies in no layer`);
    assert.ok(!COMPUTED_IMPORT.test(readFileSync(file, 'utf8')), `${relative(SERVER, file)} imports a computed path`);
    for (const target of importsOf(file)) {
      if (relative(SERVER, target).startsWith('..')) continue; // the tree's own tools, below every layer
      const to = folderOf(target);
      assert.ok(to in HEIGHTS, `${relative(SERVER, file)} imports ${relative(SERVER, target)}, in no layer`);
      if (HEIGHTS[to] > HEIGHTS[from]) upward.push(`${relative(SERVER, file)} -> ${relative(SERVER, target)}`);
    }
  }
  assert.deepEqual(upward, []);
});

test('only database/ speaks SQL, and a module outside it that does is found', () => {
  const outside = sources(SERVER).filter((file) => folderOf(file) !== 'database');
  assert.deepEqual(outside.flatMap(databaseOnlyIn), []);
  // The patterns find what the modules of database/ hold, each of them somewhere.
  const inside = sources(join(SERVER, 'database')).map((file) => readFileSync(file, 'utf8'));
  for (const [what, pattern] of Object.entries(DATABASE_ONLY)) {
    assert.ok(
      inside.some((text) => pattern.test(text)),
      `no module of database/ holds ${what}`,
    );
  }
});
