import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { buildAtlas } from '../../tools/assets/art/atlas.mjs';
import { ROOT, syncFolder } from '../../tools/assets/files.mjs';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mirthvane-art-'));
process.env.XDG_CACHE_HOME = path.join(scratch, 'cache');
after(() => fs.rmSync(scratch, { recursive: true }));

const LIBRARY = pathToFileURL(path.join(ROOT, 'resources/art/lib/index.mjs'));

/** Builds an art folder whose modules export the given expressions. */
function build(modules) {
  const folder = fs.mkdtempSync(path.join(scratch, 'art-'));
  const source = (exported) => `import { clip, posed, rect, sprite } from "${LIBRARY}"; export default ${exported};`;
  syncFolder(folder, new Map(Object.entries(modules).map(([file, exported]) => [file, source(exported)])));
  return buildAtlas(folder);
}

/** Reads a sprite's pixel from its page, which is a PNG of one unfiltered data chunk. */
function pixelOf(files, name, x, y) {
  const { pages, sprites } = JSON.parse(files.get('index.json'));
  const { page, rect } = sprites[name];
  const png = files.get(pages[page].file);
  const rows = zlib.inflateSync(png.subarray(png.indexOf('IDAT') + 4));
  const at = (rect[1] + y) * (pages[page].width * 4 + 1) + 1 + (rect[0] + x) * 4;
  return [...rows.subarray(at, at + 4)];
}

test('pages hold straight alpha, with edges extruded and colour bled outwards', async () => {
  const files = await build({
    'area/a.mjs': `{ solid: sprite(4, 4, rect(0, 0, 4, 4, 0, "#00ff00")),
                     veil: sprite(8, 8, rect(0, 0, 4, 4, 0, "#ff0000", { opacity: 0.2 })) }`,
  });
  assert.deepEqual(pixelOf(files, 'solid', -2, 9), [0, 255, 0, 255]);
  assert.deepEqual(pixelOf(files, 'veil', 8, 8), [255, 0, 0, 51]);
  assert.deepEqual(pixelOf(files, 'veil', 3, 8), [255, 0, 0, 0]);
});

test('a changed drawing is not served from the cache', async () => {
  const square = (color) => build({ 'area/a.mjs': `{ square: sprite(4, 4, rect(0, 0, 4, 4, 0, "${color}")) }` });
  await square('#ff0000');
  assert.deepEqual(pixelOf(await square('#0000ff'), 'square', 0, 0), [0, 0, 255, 255]);
});

test("a posed frame shares its original's pixels and keeps its feet on the ground", async () => {
  const still = `sprite(20, 20, rect(0, 0, 8, 8, 0, "#fff"))`;
  const files = await build({
    'area/a.mjs': `{ still: ${still}, flat: posed(${still}, { stretch: [1, 0.5], ground: 10 }) }`,
  });
  const { sprites } = JSON.parse(files.get('index.json'));
  assert.deepEqual(sprites.flat, { ...sprites.still, size: [20, 10], pivot: [0.5, 1] });
});

test('a faulty module is named in the error', async () => {
  const faults = [
    ['{ oops', /Unexpected/],
    ["{ dot: sprite(2, 2, '') }", /"dot" is already in .*good\.mjs/],
    ["{ a: sprite(2, 2, rect(0, 0, undefined, 2, 0, '#fff')) }", /"a" draws with "NaN"/],
    ["{ a: sprite(2, 2, '<g>') }", /sprite "a"/],
    ["{ a: sprite(3000, 2, '') }", /larger than a page/],
    ["{ a: clip(['dot', 'ghost']) }", /unknown sprite "ghost"/],
  ];
  for (const [exported, reason] of faults) {
    await assert.rejects(build({ 'a/good.mjs': "{ dot: sprite(2, 2, '') }", 'b/bad.mjs': exported }), ({ message }) => {
      assert.match(message, /^\S*b\/bad\.mjs: /);
      assert.match(message, reason);
      return true;
    });
  }
});

test('what scenes show apart lies on pages apart, what they show together shares one, and only pages drawn much smaller than built get mipmaps', async () => {
  const square = `sprite(4, 4, rect(0, 0, 4, 4, 0, "#fff"))`;
  const areas = {
    robots: ['robot_00', 'robot_00_eye', 'robot_01', 'robot_01_eye', 'robot_02'],
    units: ['alien_01', 'highlight_alien_01', 'alien_02', 'pwr_alien_ice'],
    backdrops: ['z01_planet_bg', 'z01_planet_bg_hell', 'z02_planet_bg', 'panorama_far'],
    effects: ['banner', 'banner_ja', 'banner_ko'],
    cardfaces: [
      'card_s_red',
      'card_legen_s_red',
      'card_b_red',
      'card_legen_b_red',
      'card_legen_b_red_glow',
      'card_b_blue',
    ],
    powers: ['powercard_icon_001', 'card_slot_red', 'powercard_001', 'powercard_legen_001', 'powercard_002'],
  };
  const modules = Object.entries(areas).map(([area, names]) => [
    `${area}/a.mjs`,
    `{ ${names.map((name) => `${name}: ${square}`)} }`,
  ]);
  modules.push(['story/a.mjs', `{ story_pg_1: sprite(4, 4, "", { res: 1.5 }) }`]);
  const { pages, sprites } = JSON.parse((await build(Object.fromEntries(modules))).get('index.json'));
  const fileOf = (name) => pages[sprites[name].page].file;
  const together = [
    ['robot_00', 'robot_00_eye'],
    ['robot_01', 'robot_02'],
    ['alien_01', 'highlight_alien_01'],
    ['z01_planet_bg', 'z01_planet_bg_hell'],
    ['card_s_red', 'card_legen_s_red'],
    ['card_b_red', 'card_legen_b_red'],
    ['card_b_red', 'card_legen_b_red_glow'],
    ['powercard_icon_001', 'card_slot_red'],
    ['powercard_001', 'powercard_legen_001'],
  ];
  for (const [one, other] of together) assert.equal(fileOf(one), fileOf(other), `${one} and ${other}`);
  const apart = [
    ...['robot_00', 'robot_01', 'alien_01', 'alien_02', 'pwr_alien_ice', 'z01_planet_bg', 'z02_planet_bg'],
    ...['card_s_red', 'card_b_red', 'card_b_blue', 'powercard_icon_001', 'powercard_001', 'powercard_002'],
  ];
  const languages = ['banner', 'banner_ja', 'banner_ko'];
  for (const names of [apart, languages]) assert.equal(new Set(names.map(fileOf)).size, names.length, names.join(' '));
  const mipmapsOf = (name) => pages[sprites[name].page].mipmaps;
  assert.deepEqual(['robot_01', 'story_pg_1'].map(mipmapsOf), [true, false]);
});

test('an area whose coarser sprites cost little more at the fine res is built wholly at it; large coarse ones go apart', async () => {
  const sprites = (entries) =>
    `{ ${entries.map(([name, side, res]) => `${name}: sprite(${side}, ${side}, "", { res: ${res} })`)} }`;
  const fine = Array.from({ length: 8 }, (_, i) => [`fine_${i}`, 200, 2]);
  const { pages, sprites: placed } = JSON.parse(
    (
      await build({
        'cheap/a.mjs': sprites([...fine, ['glow', 20, 1]]),
        'mixed/a.mjs': sprites([
          ...fine.map(([name, ...rest]) => [`m_${name}`, ...rest]),
          ['sky', 600, 0.5],
          ['eye', 16, 1],
        ]),
        'coarse/a.mjs': sprites([
          ['far', 400, 0.5],
          ['near', 16, 2],
        ]),
      })
    ).get('index.json'),
  );
  const pageOf = (name) => pages[placed[name].page];
  const widthOf = (name) => placed[name].rect[2];
  assert.deepEqual([widthOf('glow'), pageOf('glow').leastRes], [38, 1.9]);
  assert.equal(pageOf('m_fine_0'), pageOf('eye'));
  assert.deepEqual([pageOf('m_fine_0').leastRes, widthOf('eye')], [1.9, 30]);
  assert.notEqual(pageOf('sky'), pageOf('m_fine_0'));
  assert.deepEqual([pageOf('sky').leastRes, widthOf('sky')], [0.5, 300]);
  assert.equal(pageOf('far'), pageOf('near'), 'an area mostly coarse keeps its pages');
  assert.equal(pageOf('far').leastRes, 0.5);
  for (const { width, height } of pages) assert.deepEqual([width % 2, height % 2], [0, 0], 'even, to halve exactly');
});

test('a sprite names its largest wholly opaque rectangle, kept clear of smoothing within the picture', async () => {
  const files = await build({
    'area/a.mjs': `{ solid: sprite(10, 8, rect(0, 0, 10, 8, 0, "#00ff00")),
                     framed: sprite(40, 20, rect(0, 0, 30, 12, 0, "#ff0000")),
                     veil: sprite(10, 10, rect(0, 0, 10, 10, 0, "#ff0000", { opacity: 0.9 })),
                     tiny: sprite(4, 4, rect(0, 0, 2, 2, 0, "#fff")) }`,
  });
  const { sprites } = JSON.parse(files.get('index.json'));
  const local = (name) => {
    const { rect, opaque } = sprites[name];
    return opaque && [opaque[0] - rect[0], opaque[1] - rect[1], opaque[2], opaque[3]];
  };
  assert.deepEqual(local('solid'), [0, 0, 20, 16], 'edges on the picture stay');
  // At 2 pixels a unit the 30 by 12 rectangle spans 60 by 24 pixels from (10, 8); 4 of them go on each side within.
  assert.deepEqual(local('framed'), [14, 12, 52, 16]);
  assert.equal(local('veil'), undefined);
  assert.equal(local('tiny'), undefined, 'too small to keep clear of smoothing');
});
