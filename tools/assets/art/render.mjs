// Turns a sprite's markup into pixels.
import fs from 'node:fs';
import zlib from 'node:zlib';
import { renderAsync } from '@resvg/resvg-js';
import { blaming, cached, hash } from '../files.mjs';
import { CJK_FONT, FONTS } from '../fonts.mjs';
import { bleed, unpremultiply } from './image.mjs';

const RENDERER = hash(...['render.mjs', 'image.mjs'].map((file) => fs.readFileSync(new URL(file, import.meta.url))));

export const pixelSize = ({ size, res }) => size.map((side) => Math.max(1, Math.round(side * res)));

function toSvg(sprite) {
  const [w, h] = sprite.size;
  const [width, height] = pixelSize(sprite);
  const frame = `width="${width}" height="${height}" viewBox="${-w / 2} ${-h / 2} ${w} ${h}"`;
  return `<svg xmlns="http://www.w3.org/2000/svg" ${frame} preserveAspectRatio="none">${sprite.body}</svg>`;
}

/** Changes whenever the sprite's pixels would. */
export const spriteKey = (sprite) => hash(RENDERER, toSvg(sprite));

export function rasterise(svg) {
  const fontFiles = svg.includes('<text') ? Object.values(FONTS) : [];
  if (svg.includes('Noto Sans CJK')) fontFiles.push(CJK_FONT);
  return renderAsync(svg, { font: { loadSystemFonts: false, fontFiles } });
}

async function draw(sprite) {
  const { width, height, pixels } = await rasterise(toSvg(sprite)).catch((error) => {
    throw new Error(`sprite "${sprite.name}": ${error.message}`);
  });
  const image = { width, height, data: pixels };
  unpremultiply(image);
  bleed(image);
  return zlib.deflateRawSync(image.data, { level: 1 });
}

/** The sprite as an image with straight alpha. */
export async function renderSprite(sprite) {
  const [width, height] = pixelSize(sprite);
  const packed = await blaming(sprite.file, () => cached('sprites', spriteKey(sprite), () => draw(sprite)));
  return { width, height, data: zlib.inflateRawSync(packed) };
}
