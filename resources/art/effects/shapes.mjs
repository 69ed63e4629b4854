// Drawing shared by the effect sprites.
import { alpha, line, linear, radial, seeded, times, white } from '../lib/index.mjs';

/** Path data of a jagged line between two points; `sway` is how far it may stray. */
export function zigzag([x0, y0], [x1, y1], steps, sway, seed) {
  const random = seeded(seed);
  const length = Math.hypot(x1 - x0, y1 - y0);
  const [nx, ny] = [(y0 - y1) / length, (x1 - x0) / length];
  const corners = times(steps - 1, (i) => {
    const [along, aside] = [(i + 1) / steps, random(0.35, 1) * sway * (i % 2 ? 1 : -1)];
    return `L${x0 + (x1 - x0) * along + nx * aside} ${y0 + (y1 - y0) * along + ny * aside}`;
  });
  return `M${x0} ${y0}${corners.join('')}L${x1} ${y1}`;
}

/** A stroke with a white core and a coloured halo. */
export const neon = (data, color, width) => [
  line(data, color, width * 3.4, { opacity: 0.22 }),
  line(data, color, width * 1.9, { opacity: 0.8 }),
  line(data, white, width * 0.8),
];

/** The paint across a beam: clear at both edges, white in the middle. 0 degrees suits a horizontal beam. */
export const beam = (color, degrees = 0) =>
  linear([alpha(color, 0), alpha(color, 0.45), color, white, color, alpha(color, 0.45), alpha(color, 0)], degrees);

/** The paint of a bubble: clear in the middle, dense at the rim. */
export const bubble = (color, rimOpacity = 0.85) =>
  radial([
    [0, alpha(color, 0.05)],
    [0.65, alpha(color, 0.18)],
    [1, alpha(color, rimOpacity)],
  ]);

/** Path data of a spiral around the origin. */
export function spiral(radius, turns) {
  const points = times(turns * 24 + 1, (i) => {
    const [r, angle] = [(radius * i) / (turns * 24), (i * Math.PI) / 12];
    return `${(r * Math.cos(angle)).toFixed(1)} ${(r * Math.sin(angle)).toFixed(1)}`;
  });
  return `M${points.join('L')}`;
}
