// Shapes, paints, transforms and effects. Every function returns SVG markup; positions are centres, y points down.
import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import { form } from './form.mjs';
import { alpha, ink, white } from './palette.mjs';
import { markup, times } from './sprite.mjs';

const OUTLINE = 4;
const EMBLEM_GRID = 512;
const STROKE_ROOM = 12;

/** The outline of small parts, finer than the default one. */
export const thin = { outline: 3 };

// Definitions are named after their content, so equal ones can be repeated anywhere in a drawing.
function define(tag, attributes, content) {
  const id =
    'd' +
    createHash('md5')
      .update(tag + attributes + content)
      .digest('hex')
      .slice(0, 8);
  return { url: `url(#${id})`, definition: `<${tag} id="${id}" ${attributes}>${content}</${tag}>` };
}

function stops(list) {
  const stop = (entry, i) => {
    const [offset, color] = Array.isArray(entry) ? entry : [i / (list.length - 1), entry];
    return `<stop offset="${offset}" stop-color="${color}"/>`;
  };
  return list.map(stop).join('');
}

/** A gradient over colours or [offset, colour] stops; 0 degrees runs downwards, 90 to the right. */
export function linear(list, degrees = 0) {
  const attributes = `x2="0" y2="1" gradientTransform="rotate(${-degrees} .5 .5)"`;
  return define('linearGradient', attributes, stops(list));
}

/** A gradient outwards from (x, y), given as fractions of the shape. */
export const radial = (list, x = 0.5, y = 0.5, r = 0.5) =>
  define('radialGradient', `cx="${x}" cy="${y}" r="${r}"`, stops(list));

function resolve(paint) {
  if (!paint) throw new Error('a shape has no paint');
  if (typeof paint === 'string') return { url: paint, definition: '' };
  return Array.isArray(paint) ? linear(paint) : paint;
}

function painted(tag, attributes, content, paint, { outline, stroke = ink, opacity = 1 } = {}, unit = 1) {
  const { url, definition } = resolve(paint);
  const width = outline ?? (Array.isArray(paint) ? OUTLINE : 0);
  const edge = width
    ? ` stroke="${stroke}" stroke-width="${2 * width * unit}" stroke-linejoin="round" paint-order="stroke"`
    : '';
  const faded = opacity < 1 ? ` ${width ? 'opacity' : 'fill-opacity'}="${opacity}"` : '';
  return `${definition}<${tag} ${attributes} fill="${url}"${edge}${faded}>${content}</${tag}>`;
}

/** Fills path data. Options of every shape: `outline` (width, outside the shape), `stroke` (its colour), `opacity`. */
export const path = (data, paint, options) => painted('path', `d="${data}"`, '', paint, options);
export const circle = (x, y, r, paint, options) => path(form.circle(x, y, r), paint, options);
export const ellipse = (x, y, rx, ry, paint, options) => path(form.ellipse(x, y, rx, ry), paint, options);
export const rect = (x, y, w, h, radius, paint, options) => path(form.rect(x, y, w, h, radius), paint, options);
export const poly = (points, paint, options) => path(form.poly(points), paint, options);
export const ngon = (x, y, r, sides, paint, options) => path(form.ngon(x, y, r, sides, options?.turn), paint, options);
export const sparkle = (x, y, r, paint = white, options) => path(form.sparkle(x, y, r), paint, options);
export const star = (x, y, r, paint, options) =>
  path(form.star(x, y, r, options?.points, options?.inner), paint, options);

/** Strokes path data with round ends in one colour. Options: `outline`, `opacity`, `dash`. */
export function line(data, color = ink, width = OUTLINE, { outline = 0, opacity = 1, dash } = {}) {
  const stroked = (stroke, strokeWidth) =>
    `<path d="${data}" fill="none" stroke="${stroke}" stroke-width="${strokeWidth}" stroke-opacity="${opacity}" ` +
    `stroke-linecap="round" stroke-linejoin="round"${dash ? ` stroke-dasharray="${dash}"` : ''}/>`;
  return (outline ? stroked(ink, width + 2 * outline) : '') + stroked(color, width);
}

/** The typefaces of Japanese, Korean and simplified and traditional Chinese lettering, by language folder. */
export const CJK_FAMILIES = {
  JA: 'Noto Sans CJK JP',
  KO: 'Noto Sans CJK KR',
  ZH_CN: 'Noto Sans CJK SC',
  ZH_TW: 'Noto Sans CJK TC',
};

/** A sprite of each language of `wordings`, named as the game looks them up: "ui_end_clear_ja". */
export const localized = (name, draw, wordings) =>
  Object.fromEntries(
    Object.entries(wordings).map(([language, wording]) => [
      `${name}_${language.toLowerCase()}`,
      draw(CJK_FAMILIES[language], wording),
    ]),
  );

/** Lettering in the title font, or in `family`, outlined unless `outline` is 0. */
export function text(words, x, y, size, paint = white, { family = 'Lilita One', ...options } = {}) {
  const escaped = String(words).replaceAll('&', '&amp;').replaceAll('<', '&lt;');
  const attributes =
    `x="${x}" y="${y + size * 0.35}" font-family="${family}" font-size="${size}" text-anchor="middle"` +
    (family === 'Lilita One' ? '' : ' font-weight="bold"');
  return painted('text', attributes, escaped, paint, { outline: Math.max(2, size / 10), ...options });
}

/** An emblem of the game-icons.net collection, `size` units across. */
export function emblem(name, x, y, size, paint = white, options) {
  const icon = createRequire(import.meta.url)('@iconify-json/game-icons/icons.json').icons[name];
  if (!icon) throw new Error(`there is no emblem "${name}"`);
  const shapes = [...icon.body.matchAll(/ d="([^"]+)"/g)].map(([, data]) =>
    painted('path', `d="${data}"`, '', paint, options, EMBLEM_GRID / size),
  );
  return move(x - size / 2, y - size / 2, scale(size / EMBLEM_GRID, shapes));
}

const group = (attributes, drawing) => `<g ${attributes}>${markup(drawing)}</g>`;

export const move = (x, y, ...drawing) => group(`transform="translate(${x} ${y})"`, drawing);
export const turn = (degrees, ...drawing) => group(`transform="rotate(${degrees})"`, drawing);
/** Scales by a number or by [x, y]. */
export const scale = (factor, ...drawing) => group(`transform="scale(${factor})"`, drawing);
/** Scales a drawing, then moves it. */
export const place = (x, y, factor, ...drawing) => move(x, y, scale(factor, drawing));
export const fade = (opacity, ...drawing) => group(`opacity="${opacity}"`, drawing);
/** A drawing and its mirror image across x = 0. */
export const mirrored = (...drawing) => markup([drawing, scale([-1, 1], drawing)]);
/** `count` copies of a drawing, turned evenly about the origin. */
export const around = (count, ...drawing) => markup(times(count, (i) => turn((360 * i) / count, drawing)));

function applying(attribute, { url, definition }, drawing) {
  return definition + group(`${attribute}="${url}"`, drawing);
}

/** Shows only what lies inside the path data. */
export const inside = (data, ...drawing) =>
  applying('clip-path', define('clipPath', '', `<path d="${data}"/>`), drawing);

// A filter ends at its drawing's bounds, which two hidden copies widen by `reach`. One large fixed region would be
// simpler, but the renderer aborts on regions much larger than the sprite.
function filtered(steps, reach, drawing) {
  const spacers = [-1, 1].map((side) => move(side * (reach + STROKE_ROOM), side * (reach + STROKE_ROOM), drawing));
  const filter = define('filter', 'x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB"', steps);
  const bare = markup(spacers).replace(/ (filter|clip-path|opacity)="[^"]*"/g, '');
  return applying('filter', filter, [drawing, group('visibility="hidden"', bare)]);
}

export const blur = (radius, ...drawing) => filtered(`<feGaussianBlur stdDeviation="${radius}"/>`, 3 * radius, drawing);
export const greyed = (...drawing) => filtered('<feColorMatrix type="saturate" values="0.1"/>', 0, drawing);

/** A drawing's shape in one colour, grown by about `grow` units. */
export function silhouette(color, grow, ...drawing) {
  const grown = `<feGaussianBlur stdDeviation="${grow * 0.7}"/><feComponentTransfer result="shape"><feFuncA type="linear" slope="9" intercept="-0.3"/></feComponentTransfer>`;
  const shape = grow ? grown : '<feOffset result="shape"/>';
  return filtered(
    `${shape}<feFlood flood-color="${color}"/><feComposite in2="shape" operator="in"/>`,
    2 * grow,
    drawing,
  );
}

/** The soft light behind what is magic. */
export function glow(x, y, r, color = white, opacity = 0.7) {
  const tone = Array.isArray(color) ? color[0] : color;
  const falloff = [1, 0.82, 0.5, 0.22, 0.06, 0].map((share) => alpha(tone, share * opacity));
  return circle(x, y, r, radial(falloff));
}

/** The ground shadow under what stands. */
export const shadow = (x, y, rx, ry = rx / 4) => ellipse(x, y, rx, ry, ink, { opacity: 0.35 });

/** A small highlight on something glossy. */
export const shine = (x, y, rx, ry = rx / 2, degrees = -35) =>
  move(x, y, turn(degrees, ellipse(0, 0, rx, ry, white, { opacity: 0.6 })));
