// Packs every area's sprites into pages and describes them in index.json.
import { MaxRectsPacker } from "maxrects-packer/dist/maxrects-packer.mjs";
import { blaming, cached, hash } from "../files.mjs";
import { loadCatalogue } from "./catalogue.mjs";
import { blankImage, encodePng, pasteExtruded } from "./image.mjs";
import { pixelSize, renderSprite, spriteKey } from "./render.mjs";

const PAGE_SIZE = 2048;
const MARGIN = 2;

function paddedBox(sprite) {
  const [width, height] = pixelSize(sprite).map((side) => side + 2 * MARGIN);
  if (Math.max(width, height) > PAGE_SIZE)
    throw new Error(`sprite "${sprite.name}" is larger than a page: lower its res`);
  return { width, height, sprite, hash: sprite.name };
}

async function layOut(sprites) {
  const packer = new MaxRectsPacker(PAGE_SIZE, PAGE_SIZE, 0, { smart: true, pot: false });
  packer.addArray(await Promise.all(sprites.map((sprite) => blaming(sprite.file, () => paddedBox(sprite)))));
  return packer.bins.map(({ width, height, rects }) => ({
    width,
    height,
    slots: rects.map(({ x, y, sprite }) => ({ sprite, rect: [x + MARGIN, y + MARGIN, ...pixelSize(sprite)] })),
  }));
}

function paint({ width, height, slots }) {
  const key = hash(`${width}x${height}+${MARGIN}`, ...slots.map(({ sprite, rect }) => spriteKey(sprite) + rect));
  return cached("pages", key, async () => {
    const page = blankImage(width, height);
    const paste = async ({ sprite, rect: [x, y] }) => pasteExtruded(page, await renderSprite(sprite), x, y, MARGIN);
    await Promise.all(slots.map(paste));
    return encodePng(page);
  });
}

/** The files of the atlas folder, by name. */
export async function buildAtlas(artFolder) {
  const catalogue = await loadCatalogue(artFolder);
  const sprites = [...catalogue.sprites.values()];
  const index = { pages: [], sprites: {}, clips: {} };
  const files = new Map();

  for (const area of new Set(sprites.map((sprite) => sprite.area))) {
    const pages = await layOut(sprites.filter((sprite) => sprite.area === area));
    for (const [number, page] of pages.entries()) {
      for (const { sprite, rect } of page.slots) {
        const { name, size, pivot, slice } = sprite;
        index.sprites[name] = { page: index.pages.length, rect, size, pivot, slice };
      }
      const file = `${area}_${number}.png`;
      index.pages.push({ file, width: page.width, height: page.height });
      files.set(file, await paint(page));
    }
  }
  for (const { name, frames, fps, loop, events } of catalogue.clips.values()) {
    index.clips[name] = { frames, fps, loop, events };
  }
  return files.set("index.json", JSON.stringify(index));
}
