// Shows an area, or the sprites whose names match, as one picture:
//   node tools/assets/sheet.mjs AREA_OR_REGEX OUT.png [ZOOM]
import path from 'node:path';
import { loadCatalogue } from './art/catalogue.mjs';
import { encodePng } from './art/image.mjs';
import { rasterise, renderSprite } from './art/render.mjs';
import { ROOT, writeAtomically } from './files.mjs';

const WIDTH = 1600;
const LARGEST = 420;
const GAP = 8;
const CAPTION = 16;
const LETTER = 6.2;

function layOut(sprites, zoom) {
  let [x, y, rowHeight] = [GAP, GAP, 0];
  const band = ({ size }) => Math.floor(size[1] / 100);
  const cells = sprites
    .toSorted((a, b) => band(a) - band(b))
    .map((sprite) => {
      const factor = Math.min(zoom, LARGEST / Math.max(...sprite.size));
      const [w, h] = sprite.size.map((side) => side * factor);
      const room = Math.max(w, sprite.name.length * LETTER);
      if (x + room > WIDTH) [x, y, rowHeight] = [GAP, y + rowHeight, 0];
      const cell = { sprite, centre: x + room / 2, y, w, h };
      x += room + GAP;
      rowHeight = Math.max(rowHeight, h + CAPTION + GAP);
      return cell;
    });
  return { cells, height: Math.ceil(y + rowHeight) };
}

async function drawCell({ sprite, centre, y, w, h }) {
  const png = (await encodePng(await renderSprite(sprite))).toString('base64');
  const box = `x="${centre - w / 2}" y="${y}" width="${w}" height="${h}"`;
  const caption = `x="${centre}" y="${y + h + 12}" font-family="Nunito" font-size="11" text-anchor="middle"`;
  return `<rect ${box} fill="#3d3488"/><image ${box} href="data:image/png;base64,${png}"/>
    <text ${caption} fill="#cfc8ff">${sprite.name}</text>`;
}

async function writeSheet(pattern, file, zoom = 1) {
  if (!file) throw new Error('usage: node tools/assets/sheet.mjs AREA_OR_REGEX OUT.png [ZOOM]');
  const all = [...(await loadCatalogue(path.join(ROOT, 'resources/art'))).sprites.values()];
  const inArea = all.filter(({ area }) => area === pattern);
  const sprites = inArea.length ? inArea : all.filter(({ name }) => new RegExp(pattern).test(name));
  if (sprites.length === 0) throw new Error(`no area or sprite matches "${pattern}"`);

  const { cells, height } = layOut(sprites, Number(zoom));
  const content = (await Promise.all(cells.map(drawCell))).join('');
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${height}">
    <rect width="100%" height="100%" fill="#332b78"/>${content}</svg>`;
  writeAtomically(file, (await rasterise(svg)).asPng());
  console.log(`${sprites.length} sprites in ${file}`);
}

await writeSheet(...process.argv.slice(2)).catch((error) => {
  console.error(`error: ${error.message}`);
  process.exit(1);
});
