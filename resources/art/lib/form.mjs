// Path data for common outlines. Forms joined with + and drawn by `path` become one silhouette with one outline.
import { times } from './sprite.mjs';

const round = (value) => Math.round(value * 100) / 100;

/** The point at `radius` from the origin, `degrees` clockwise from straight up. */
export function polar(radius, degrees) {
  const angle = (degrees * Math.PI) / 180;
  return [round(radius * Math.sin(angle)), round(-radius * Math.cos(angle))];
}

const ellipse = (x, y, rx, ry) => `M${x - rx} ${y}a${rx} ${ry} 0 1 1 ${2 * rx} 0a${rx} ${ry} 0 1 1 ${-2 * rx} 0Z`;

function rect(x, y, width, height, radius = 0) {
  const r = Math.min(radius, width / 2, height / 2);
  const [w, h] = [width - 2 * r, height - 2 * r];
  const corner = (dx, dy) => `a${r} ${r} 0 0 1 ${dx * r} ${dy * r}`;
  return `M${x - w / 2} ${y - height / 2}h${w}${corner(1, 1)}v${h}${corner(-1, 1)}h${-w}${corner(-1, -1)}v${-h}${corner(1, -1)}Z`;
}

const poly = (points) => `M${[points].flat(2).join(' ')}Z`;

function ring(x, y, count, radiusAt, turn = 0) {
  const points = times(count, (i) => polar(radiusAt(i), turn + (360 * i) / count));
  return poly(points.map(([px, py]) => [x + px, y + py]));
}

function sparkle(x, y, r, waist = 0.16) {
  const k = r * waist;
  return `M${x} ${y - r}Q${x + k} ${y - k} ${x + r} ${y}Q${x + k} ${y + k} ${x} ${y + r}Q${x - k} ${y + k} ${x - r} ${y}Q${x - k} ${y - k} ${x} ${y - r}Z`;
}

export const form = {
  circle: (x, y, r) => ellipse(x, y, r, r),
  ellipse,
  rect,
  poly,
  ngon: (x, y, r, sides, turn = 0) => ring(x, y, sides, () => r, turn),
  star: (x, y, r, points = 5, inner = 0.5) => ring(x, y, points * 2, (i) => (i % 2 ? r * inner : r)),
  sparkle,
  arc: (x, y, r, from, to) => {
    const [[x0, y0], [x1, y1]] = [polar(r, from), polar(r, to)];
    return `M${x + x0} ${y + y0}A${r} ${r} 0 ${to - from > 180 ? 1 : 0} 1 ${x + x1} ${y + y1}`;
  },
};
