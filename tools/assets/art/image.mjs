// Operations on images, which are { width, height, data } with four bytes a pixel.
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const BLEED_STEPS = 3;

export const blankImage = (width, height) => ({ width, height, data: Buffer.alloc(width * height * 4) });

/** Turns premultiplied alpha into straight alpha. */
export function unpremultiply({ data }) {
  for (let at = 0; at < data.length; at += 4) {
    const opacity = data[at + 3];
    if (opacity === 0 || opacity === 255) continue;
    for (let i = at; i < at + 3; i++) data[i] = Math.min(255, Math.round((data[i] * 255) / opacity));
  }
}

/** Gives transparent pixels the colour of a neighbour; filtering would otherwise draw dark fringes. */
export function bleed({ width, height, data }) {
  const count = width * height;
  const reachedAt = new Uint8Array(count);
  for (let i = 0; i < count; i++) reachedAt[i] = data[i * 4 + 3] ? 0 : 255;

  for (let step = 1; step <= BLEED_STEPS; step++) {
    for (let i = 0; i < count; i++) {
      if (reachedAt[i] !== 255) continue;
      const x = i % width;
      let from = -1;
      if (x > 0 && reachedAt[i - 1] < step) from = i - 1;
      else if (x < width - 1 && reachedAt[i + 1] < step) from = i + 1;
      else if (i >= width && reachedAt[i - width] < step) from = i - width;
      else if (i + width < count && reachedAt[i + width] < step) from = i + width;
      if (from < 0) continue;
      for (let channel = 0; channel < 3; channel++) data[i * 4 + channel] = data[from * 4 + channel];
      reachedAt[i] = step;
    }
  }
}

/** Copies an image to (x, y) and repeats its edge pixels `margin` times outwards. */
export function pasteExtruded(page, { width, height, data }, x, y, margin) {
  for (let row = -margin; row < height + margin; row++) {
    const from = Math.min(Math.max(row, 0), height - 1) * width * 4;
    const to = ((y + row) * page.width + x) * 4;
    const end = width * 4;
    data.copy(page.data, to, from, from + end);
    page.data.fill(data.subarray(from, from + 4), to - margin * 4, to);
    page.data.fill(data.subarray(from + end - 4, from + end), to + end, to + end + margin * 4);
  }
}

function pngChunk(type, content) {
  const chunk = Buffer.alloc(content.length + 12);
  chunk.writeUInt32BE(content.length);
  chunk.write(type, 4);
  content.copy(chunk, 8);
  chunk.writeUInt32BE(zlib.crc32(chunk.subarray(4, -4)), chunk.length - 4);
  return chunk;
}

export async function encodePng({ width, height, data }) {
  const header = Buffer.from([0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0]);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  const stride = width * 4;
  const rows = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; y++) data.copy(rows, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([
    Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'),
    pngChunk('IHDR', header),
    pngChunk('IDAT', await promisify(zlib.deflate)(rows, { level: 4 })),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}
