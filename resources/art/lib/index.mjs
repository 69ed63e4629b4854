// Everything an art module draws with; see docs/art.md.
export * from './draw.mjs';
export * from './form.mjs';
export * from './palette.mjs';
export * from './plates.mjs';
export * from './sprite.mjs';
export * as icons from './icons.mjs';
