// What stands on the board's edges, drawn as on the top edge: the board lies below.
import {
  circle,
  darken,
  each,
  ellipse,
  glow,
  lighten,
  line,
  mirrored,
  mix,
  orange,
  poly,
  purple,
  radial,
  rect,
  red,
  scale,
  sprite,
  steel,
  teal,
  thin,
  times,
  white,
  yellow,
} from '../lib/index.mjs';
import { PAIR_COLORS } from './pairs.mjs';

const STRONGEST = 6;

// The game writes the count on the bar, so that it stays upright on every edge; stronger bars are also redder.
const bar = (count) =>
  sprite(82, 30, [
    rect(0, 0, 72, 17, 8.5, [mix(orange[0], red[0], (count - 1) / 9), mix(orange[1], red[1], (count - 1) / 6)], thin),
    rect(0, -4.5, 60, 3.5, 2, white, { opacity: 0.45 }),
    mirrored(line('M20-1l4 4l4-4', darken(orange[1], 0.45), 2.4)),
  ]);

const gate = (color) =>
  sprite(90, 48, [
    scale([1, 0.53], glow(0, 0, 45, color, 1)),
    ellipse(0, 0, 33, 10, color, thin),
    ellipse(0, 0, 26, 6, radial([white, lighten(color[0], 0.2), darken(color[1], 0.5)])),
    mirrored(rect(33, 0, 9, 19, 3.5, steel, { outline: 2.5 })),
  ]);

export default {
  ...each(
    times(STRONGEST, (i) => i + 1),
    (count) => ({ [`border_bar_${count}`]: bar(count) }),
  ),
  ...each(PAIR_COLORS, (color, pair) => ({ [`border_portal_${pair}`]: gate(color) })),
  border_thorn: sprite(
    82,
    30,
    [-24, -8, 8, 24].map((x) => poly([x - 7, -10, x + 7, -10, x, 10], [purple[0], red[1]], { outline: 2.5 })),
  ),
  wall_dagger: sprite(48, 82, [
    scale([0.55, 1], glow(0, -4, 36, teal, 0.8)),
    poly([0, -36, 10, -18, 7, 10, -7, 10, -10, -18], steel, thin),
    poly([0, -36, 0, 10, -7, 10, -10, -18], white, { opacity: 0.55 }),
    rect(0, 22, 8, 18, 2, purple, thin),
    rect(0, 12, 30, 7, 3.5, yellow, thin),
    circle(0, 32, 4.5, yellow, { outline: 2.5 }),
  ]),
};
