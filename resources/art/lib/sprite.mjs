// What an art module exports: sprites and clips, and helpers for making families of them.

/** Joins a drawing (markup in arbitrarily nested arrays, with false and null left out) into one string. */
export const markup = (drawing) => [drawing].flat(Infinity).filter(Boolean).join('');

/**
 * A picture of width x height design units, drawn around its centre with y pointing down.
 * `slice` is one border or [left, top, right, bottom]; `res` is pixels per unit; `pivot` counts from the bottom left.
 */
export function sprite(width, height, drawing, { slice, pivot = [0.5, 0.5], res = 2 } = {}) {
  const borders = typeof slice === 'number' ? Array(4).fill(slice) : slice;
  return { kind: 'sprite', size: [width, height], body: markup(drawing), slice: borders, pivot, res };
}

/**
 * A sprite shown stretched by [x, y] about the line `ground` units below its centre, then raised by `lift`.
 * Within one area it shares the original's pixels, so such frames take no room in the atlas.
 */
export function posed(original, { stretch = [1, 1], lift = 0, ground = 0 }) {
  const shownSize = original.size.map((side, axis) => side * stretch[axis]);
  const rise = lift + ground * (stretch[1] - 1);
  return { ...original, shownSize, pivot: [0.5, 0.5 - rise / shownSize[1]] };
}

/** An animation over named sprites. `events` maps a frame index to the number raised on reaching it. */
export function clip(frames, { fps = 12, loop = true, events = {} } = {}) {
  return { kind: 'clip', frames, fps, loop, events };
}

/** [make(0), ..., make(count - 1)] */
export const times = (count, make) => Array.from({ length: count }, (_, i) => make(i));

/** Merges the objects that `make(value, key)` returns for every item of an array or object. */
export function each(items, make) {
  const entries = Array.isArray(items) ? [...items.entries()] : Object.entries(items);
  return Object.assign({}, ...entries.map(([key, value]) => make(value, key)));
}

/** The sprites `name_0`... made by `make(progress, index)`, progress in [0, 1), and the clip `name` that plays them. */
export function animation(name, count, make, options) {
  const frames = times(count, (i) => `${name}_${i}`);
  return { ...each(frames, (frame, i) => ({ [frame]: make(i / count, i) })), [name]: clip(frames, options) };
}

/** A number with leading zeros, as sprite names have them. */
export const pad = (number, digits = 2) => String(number).padStart(digits, '0');

/** A repeatable source of chance: the function returned gives a number in [low, high). */
export function seeded(seed) {
  let state = Math.imul(seed + 1, 0x9e3779b1);
  return (low = 0, high = 1) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return low + ((high - low) * state) / 2 ** 32;
  };
}
