// Packs every area's sprites into pages and describes them in index.json.
import { MaxRectsPacker } from 'maxrects-packer/dist/maxrects-packer.mjs';
import { blaming, cached, hash } from '../files.mjs';
import { loadCatalogue } from './catalogue.mjs';
import { blankImage, encodePng, pasteExtruded } from './image.mjs';
import { pixelSize, renderSprite, spriteKey } from './render.mjs';

const PAGE_SIZE = 4096;
const MARGIN = 2;
// Pages at this many pixels a unit or more are drawn much smaller than built, on every window, and want mipmaps.
const SHRUNK_RES = 2;
// A window of fewer pixels a unit than half its sprites' least res draws a page from pixels decoded at half the size.
// An area whose coarser sprites cost little more at this res has them built at it, so that its pages can be halved.
const FINE_RES = 1.9;
const FINE_GROWTH = 1.5;
const LARGE_GROWTH = 512 * 512;

// What scenes show apart goes on pages of its own, so that a scene decodes only what it draws: a level needs its zone's
// backdrop and its alien, the menus only the scout of all the robots, a language its own lettering, and a list of cards
// only their small faces and icons, while a card drawn large, one at a time, brings its own frame and art. The rest of
// an area shares its pages: a level's robots go out in one draw call.
const APART = {
  backdrops: /^z(\d\d)_/,
  maps: /^z(\d\d)_|^mat_bg(\d\d)/,
  units: /alien_(\d\d)/,
  robots: /^robot_(00)(?!\d)/,
  story: /^(guild)_pg/,
  cardfaces: /^card_(?:legen_)?(b_[a-z]+)/,
  powers: /^powercard_(?:legen_)?(\d{3})$/,
};
const LANGUAGE = /_(ja|ko|zh_cn|zh_tw)$/;

/** The name shared by the sprites that go on the same pages: the area, and what sets them apart within it. */
export function shelfOf({ name, area }) {
  const [, ...parts] = name.match(LANGUAGE) ?? name.match(APART[area]) ?? [];
  const apart = parts.find(Boolean);
  return apart ? `${area}_${apart}` : area;
}

/** The items that pass the test, and those that fail it, each in their order. */
function partition(items, test) {
  const [passing, failing] = [[], []];
  for (const item of items) (test(item) ? passing : failing).push(item);
  return [passing, failing];
}

/** The items by their keys, in the order of each key's first item. */
function groupBy(items, keyOf) {
  const groups = new Map();
  for (const item of items) {
    const key = keyOf(item);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(item);
  }
  return groups;
}

const pixelCount = (sprites) => sprites.reduce((sum, sprite) => sum + pixelSize(sprite).reduce((w, h) => w * h), 0);
const atFineRes = (sprite) => (sprite.res < FINE_RES ? { ...sprite, res: FINE_RES } : sprite);

/**
 * The shelf's sprites in groups that share pages: all at FINE_RES at least when that makes the shelf grow by little;
 * else, when most of it is fine, the coarser sprites that would grow by many pixels stay as they are, on pages apart.
 */
function byFineness(sprites) {
  const fine = sprites.map(atFineRes);
  if (pixelCount(fine) <= pixelCount(sprites) * FINE_GROWTH) return [['', fine]];
  const isLarge = (sprite) => pixelCount([atFineRes(sprite)]) - pixelCount([sprite]) > LARGE_GROWTH;
  const [coarse, small] = partition(sprites, isLarge);
  const rest = small.map(atFineRes);
  return pixelCount(rest) > pixelCount(coarse)
    ? [
        ['', rest],
        ['_coarse', coarse],
      ]
    : [['', sprites]];
}

// Smoothing blends a pixel with those this far from it, at the sizes that a page is decoded and its mipmaps made.
const SMOOTHING_REACH = 4;

/**
 * The largest rectangle of wholly opaque pixels, as [x, y, width, height], with the sides that lie within the picture
 * moved inwards by the reach of smoothing; its edges are extruded, so the sides that lie on them stay. Null when none.
 */
export function opaqueRect({ width, height, data }) {
  const run = new Int32Array(width);
  const rising = new Int32Array(width + 1);
  let best = null;
  let bestArea = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) run[x] = data[(y * width + x) * 4 + 3] === 255 ? run[x] + 1 : 0;
    // The largest rectangle under the runs that end on this row: each run, as wide as its neighbours are as tall.
    let count = 0;
    for (let x = 0; x <= width; x++) {
      const tall = x < width ? run[x] : 0;
      while (count > 0 && run[rising[count - 1]] >= tall) {
        const rows = run[rising[--count]];
        const left = count > 0 ? rising[count - 1] + 1 : 0;
        if (rows * (x - left) > bestArea) {
          bestArea = rows * (x - left);
          best = { left, top: y - rows + 1, right: x, bottom: y + 1 };
        }
      }
      rising[count++] = x;
    }
  }
  if (!best) return null;
  const inset = (side, edge, towards) => (side === edge ? side : side + towards * SMOOTHING_REACH);
  const left = inset(best.left, 0, 1);
  const top = inset(best.top, 0, 1);
  const right = inset(best.right, width, -1);
  const bottom = inset(best.bottom, height, -1);
  return right > left && bottom > top ? [left, top, right - left, bottom - top] : null;
}

const OPAQUE_FINDER = hash(opaqueRect.toString(), String(SMOOTHING_REACH));

/** The sprite's opaque rectangle in the pixels of the page that holds it at (x, y). */
async function opaqueOnPage(sprite, [x, y]) {
  const found = await cached('opaque', hash(OPAQUE_FINDER, spriteKey(sprite)), async () =>
    JSON.stringify(opaqueRect(await renderSprite(sprite))),
  );
  const rect = JSON.parse(found);
  return rect ? [x + rect[0], y + rect[1], rect[2], rect[3]] : undefined;
}

/** One box for every distinct picture; sprites that differ only in how they are shown share it. */
async function boxesOf(sprites) {
  const boxes = new Map();
  for (const sprite of sprites) {
    const key = spriteKey(sprite);
    const [width, height] = pixelSize(sprite).map((side) => side + 2 * MARGIN);
    await blaming(sprite.file, () => {
      if (Math.max(width, height) > PAGE_SIZE) throw new Error(`"${sprite.name}" is larger than a page: lower its res`);
    });
    if (!boxes.has(key)) boxes.set(key, { width, height, key, hash: sprite.name, users: [] });
    boxes.get(key).users.push(sprite);
  }
  return [...boxes.values()];
}

async function layOut(sprites) {
  const packer = new MaxRectsPacker(PAGE_SIZE, PAGE_SIZE, 0, { smart: true, pot: false });
  packer.addArray(await boxesOf(sprites));
  // Even, so that a page halves exactly.
  const even = (side) => side + (side % 2);
  return packer.bins.map(({ width, height, rects }) => ({
    width: even(width),
    height: even(height),
    slots: rects.map(({ x, y, key, users }) => ({
      key,
      users,
      rect: [x + MARGIN, y + MARGIN, ...pixelSize(users[0])],
    })),
  }));
}

function paint({ width, height, slots }) {
  return cached(
    'pages',
    hash(`${width}x${height}+${MARGIN}`, ...slots.map(({ key, rect }) => key + rect)),
    async () => {
      const page = blankImage(width, height);
      const paste = async ({ users, rect: [x, y] }) => pasteExtruded(page, await renderSprite(users[0]), x, y, MARGIN);
      await Promise.all(slots.map(paste));
      return encodePng(page);
    },
  );
}

/** The files of the atlas folder, by name. */
export async function buildAtlas(artFolder) {
  const catalogue = await loadCatalogue(artFolder);
  const sprites = [...catalogue.sprites.values()];
  const index = { pages: [], sprites: {}, clips: {} };
  const files = new Map();

  const groups = [...groupBy(sprites, shelfOf)].flatMap(([shelf, shelved]) =>
    byFineness(shelved).map(([suffix, group]) => [shelf + suffix, group]),
  );
  for (const [shelf, group] of groups) {
    const pages = await layOut(group);
    for (const [number, page] of pages.entries()) {
      const opaques = await Promise.all(page.slots.map(({ users, rect }) => opaqueOnPage(users[0], rect)));
      for (const [slot, { users, rect }] of page.slots.entries()) {
        const opaque = opaques[slot];
        for (const { name, size, shownSize = size, pivot, slice } of users) {
          index.sprites[name] = { page: index.pages.length, rect, size: shownSize, pivot, slice, opaque };
        }
      }
      const file = `${shelf}_${number}.png`;
      const resolutions = page.slots.flatMap(({ users }) => users.map(({ res }) => res));
      const mipmaps = resolutions.some((res) => res >= SHRUNK_RES);
      index.pages.push({ file, width: page.width, height: page.height, mipmaps, leastRes: Math.min(...resolutions) });
      files.set(file, await paint(page));
    }
  }
  for (const { name, frames, fps, loop, events } of catalogue.clips.values()) {
    index.clips[name] = { frames, fps, loop, events };
  }
  return files.set('index.json', JSON.stringify(index));
}
