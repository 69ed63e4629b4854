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

// What scenes show apart goes on pages of its own, so that a scene decodes only what it draws: a level needs its zone's
// backdrop and its alien, the menus only the scout of all the robots, and a language its own lettering. The rest of an
// area shares its pages: a level's robots go out in one draw call.
const APART = {
  backdrops: /^z(\d\d)_/,
  maps: /^z(\d\d)_|^mat_bg(\d\d)/,
  units: /alien_(\d\d)/,
  robots: /^robot_(00)(?!\d)/,
  story: /^(guild)_pg/,
};
const LANGUAGE = /_(ja|ko|zh_cn|zh_tw)$/;

/** The name shared by the sprites that go on the same pages: the area, and what sets them apart within it. */
export function shelfOf({ name, area }) {
  const [, ...parts] = name.match(LANGUAGE) ?? name.match(APART[area]) ?? [];
  const apart = parts.find(Boolean);
  return apart ? `${area}_${apart}` : area;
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
  return packer.bins.map(({ width, height, rects }) => ({
    width,
    height,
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

  for (const shelf of new Set(sprites.map(shelfOf))) {
    const pages = await layOut(sprites.filter((sprite) => shelfOf(sprite) === shelf));
    for (const [number, page] of pages.entries()) {
      for (const { users, rect } of page.slots) {
        for (const { name, size, shownSize = size, pivot, slice } of users) {
          index.sprites[name] = { page: index.pages.length, rect, size: shownSize, pivot, slice };
        }
      }
      const file = `${shelf}_${number}.png`;
      const mipmaps = page.slots.some(({ users }) => users.some(({ res }) => res >= SHRUNK_RES));
      index.pages.push({ file, width: page.width, height: page.height, mipmaps });
      files.set(file, await paint(page));
    }
  }
  for (const { name, frames, fps, loop, events } of catalogue.clips.values()) {
    index.clips[name] = { frames, fps, loop, events };
  }
  return files.set('index.json', JSON.stringify(index));
}
