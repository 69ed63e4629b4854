// The game's colours. A pair is [light, dark]: shapes painted with one are lit from the top and outlined in ink.

export const ink = '#140f2e';
export const white = '#ffffff';
export const lilac = '#cfc8ff';
export const rim = '#7d6ff0';
export const well = '#1c1650';

export const red = ['#ff7a85', '#d42a55'];
export const blue = ['#6fd3ff', '#2673e0'];
export const green = ['#a4f261', '#2fa84a'];
export const orange = ['#ffd45c', '#f5841f'];
export const purple = ['#d392ff', '#7d3be0'];

export const yellow = ['#fff59a', '#ffc21f'];
export const teal = ['#7ff5e6', '#1a9fae'];
export const pink = ['#ffb3de', '#ec4fa5'];
export const brown = ['#d9a066', '#8a4f2d'];
export const snow = ['#ffffff', '#cfd6f5'];
export const steel = ['#dfe6f5', '#7f8db5'];
export const grey = ['#bdbbd4', '#77739a'];
export const slate = ['#6b6890', '#3d3a60'];
export const indigo = ['#40358a', '#272060'];
export const space = ['#120c38', '#3a1a63'];
/** The trim of legendary things. */
export const gold = [yellow[0], orange[1]];

/** The five colours of cards and sparks, by name. */
export const colors = { red, blue, green, orange, purple };

const channels = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));

/** Blends a colour, or both colours of a pair, towards `target` by `amount` (0 to 1). */
export function mix(color, target, amount) {
  if (Array.isArray(color)) return color.map((one) => mix(one, target, amount));
  const to = channels(target);
  const blended = channels(color).map((value, i) => Math.round(value + (to[i] - value) * amount));
  return '#' + blended.map((value) => value.toString(16).padStart(2, '0')).join('');
}

export const lighten = (color, amount = 0.3) => mix(color, white, amount);
export const darken = (color, amount = 0.3) => mix(color, ink, amount);

/** A colour with an opacity (0 to 1). */
export const alpha = (color, opacity) => `rgba(${channels(color)},${opacity})`;
