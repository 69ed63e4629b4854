import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { ROOT } from '../../tools/assets/files.mjs';

const { default: art } = await import(pathToFileURL(path.join(ROOT, 'resources/art/powers/powers.mjs')));
const powers = JSON.parse(fs.readFileSync(path.join(ROOT, 'resources/GameData/power_player.json'), 'utf8'));

// The outline of an emblem, whatever its colours.
const shapeOf = (sprite) => [...sprite.body.matchAll(/ d="([^"]+)"/g)].map(([, d]) => d).join(' ');

test('every power, and the void card, has an emblem of its own', () => {
  const numbers = [0, ...powers.map(({ m_powerInfo }) => m_powerInfo.m_powerIndex + 1)];
  const owners = new Map();
  for (const number of numbers) {
    const name = `powercard_icon_${String(number).padStart(3, '0')}`;
    assert.ok(art[name], `${name} is not drawn`);
    const shape = shapeOf(art[name]);
    assert.ok(shape, `${name} has no outline`);
    assert.ok(!owners.has(shape), `${name} looks like ${owners.get(shape)}`);
    owners.set(shape, name);
  }
});
