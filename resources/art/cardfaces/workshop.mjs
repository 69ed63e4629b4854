// The pieces of the upgrade and spark popups.
import {
  blue,
  card,
  colors,
  darken,
  each,
  form,
  green,
  grey,
  ink,
  inside,
  ngon,
  pink,
  poly,
  rect,
  red,
  snow,
  sprite,
  teal,
  white,
  yellow,
} from '../lib/index.mjs';

const BAR = 295;
// Where the zones of the upgrade bar end, as the pointer's burst is coloured.
const ZONES = [
  [red, -8, 70],
  [yellow, 70, 215],
  [green, 215, BAR + 8],
];

const plate = (color) => sprite(96, 96, card(96, 96, [darken(color[1], 0.25), darken(color[1], 0.6)]), { slice: 24 });

export default {
  upgrade_zones: sprite(BAR + 20, 32, [
    rect(0, 0, BAR + 18, 30, 15, ink),
    inside(form.rect(0, 0, BAR + 10, 22, 11), [
      ZONES.map(([color, from, to]) => rect((from + to - BAR) / 2, 0, to - from, 22, 0, color, { outline: 1 })),
      rect(0, -6, BAR - 6, 4, 2, white, { opacity: 0.4 }),
    ]),
  ]),
  upgrade_pointer: sprite(
    28,
    56,
    poly([-9, -24, 9, -24, 3, -12, 3, 12, 9, 24, -9, 24, -3, 12, -3, -12], snow, { outline: 3 }),
  ),
  upgrade_level_badge: sprite(104, 104, [ngon(0, 0, 47, 6, blue), ngon(0, 0, 38, 6, darken(blue[1], 0.5))]),
  ...each(colors, (color, name) => ({ [`ui_spark_${name}`]: plate(color) })),
  ui_spirit_frm: plate(teal),
  ui_spark_supreme_01: plate(pink),
  ui_spark_supreme_01_gray: plate(grey),
};
