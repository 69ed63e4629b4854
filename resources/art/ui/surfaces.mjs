// Panels, rows, bars and the other stretchable pieces that screens are laid out on.
import {
  alpha,
  card,
  circle,
  colors,
  darken,
  each,
  form,
  green,
  indigo,
  ink,
  line,
  linear,
  orange,
  panel,
  path,
  plate,
  purple,
  rect,
  red,
  rim,
  slate,
  snow,
  sprite,
  teal,
  well,
  white,
} from '../lib/index.mjs';

const row = (color) => sprite(96, 96, card(96, 96, color), { slice: 24 });
const title = (color) => sprite(160, 84, plate(160, 84, color, { radius: 20 }), { slice: [32, 36, 32, 32] });
const barFill = (color) =>
  sprite(64, 20, [rect(0, 0, 64, 20, 10, color, { outline: 0 }), rect(0, -5, 52, 4, 2, white, { opacity: 0.35 })], {
    slice: [10, 0, 10, 0],
  });
const tab = (color, gloss) =>
  sprite(96, 64, [rect(0, 14, 88, 84, 18, color), rect(0, -17, 72, 14, 7, white, { opacity: gloss })], {
    slice: [26, 28, 26, 4],
  });
const RAISED = ['#5a4db8', '#433894'];

export default {
  white: sprite(8, 8, rect(0, 0, 8, 8, 0, white), { res: 1 }),
  ui_panel: sprite(160, 240, panel(160, 240), { slice: [44, 44, 44, 48] }),
  ui_box: sprite(96, 96, card(96, 96, indigo), { slice: 24 }),
  ui_inset: sprite(64, 64, rect(0, 0, 64, 64, 18, well), { slice: 20 }),
  ui_round: sprite(48, 48, rect(0, 0, 48, 48, 16, white), { slice: 18 }),
  ui_pill: sprite(64, 32, rect(0, 0, 64, 32, 16, white), { slice: [16, 0, 16, 0] }),
  ui_circle: sprite(128, 128, circle(0, 0, 63, white)),
  ui_frame: sprite(64, 64, line(form.rect(0, 0, 58, 58, 17), white, 5), { slice: 22 }),
  ui_row: row(RAISED),
  ui_row_dark: row(darken(RAISED, 0.45)),
  ...each(colors, (color, name) => ({ [`ui_row_${name}`]: row([darken(color[1], 0.05), darken(color[1], 0.35)]) })),
  ui_title: title(purple),
  ...each(colors, (color, name) => ({ [`ui_title_${name}`]: title(color) })),
  ui_toolbar: sprite(
    32,
    96,
    [rect(0, 0, 32, 96, 0, ink), rect(0, 0, 32, 88, 0, linear(indigo)), rect(0, -43, 32, 2, 0, rim)],
    { slice: 8 },
  ),
  ui_tab: tab(darken(RAISED, 0.35), 0.06),
  ui_tab_on: tab(purple, 0.3),
  ui_chip: sprite(96, 44, rect(0, 0, 91, 39, 20, '#1a1440', { outline: 2.5, stroke: '#5b4dc0' }), {
    slice: [22, 0, 22, 0],
  }),
  ui_input: sprite(96, 60, rect(0, 0, 90, 54, 14, [ink, well], { outline: 3, stroke: rim }), { slice: 20 }),
  ui_bubble: sprite(96, 96, card(96, 96, snow, 22), { slice: 30 }),
  ui_bubble_tail: sprite(40, 28, [line('M-14-10L0 10L14-10', ink, 6), path('M-16-14H16L0 9Z', snow[1])]),
  ui_divider: sprite(128, 4, rect(0, 0, 128, 3, 0, linear([alpha(rim, 0), rim, rim, alpha(rim, 0)], 90))),
  ui_fade: sprite(8, 128, rect(0, 0, 8, 128, 0, linear([white, alpha(white, 0)])), { res: 1 }),
  ui_scroll_thumb: sprite(8, 32, rect(0, 0, 8, 32, 4, rim), { slice: [0, 4, 0, 4] }),
  ui_bar_bg: sprite(70, 26, rect(0, 0, 70, 26, 13, ink), { slice: [13, 0, 13, 0] }),
  ...each({ ...colors, teal, white: snow }, (color, name) => ({ [`ui_bar_${name}`]: barFill(color) })),
  ui_badge: sprite(36, 36, [circle(0, 0, 15, red, { outline: 3 }), rect(0, -9, 12, 4, 2, white, { opacity: 0.45 })], {
    slice: [17, 0, 17, 0],
  }),
  ...each({ red, green, orange, grey: slate }, (color, name) => ({
    [`ui_tag_${name}`]: sprite(64, 34, rect(0, 0, 58, 28, 9, color, { outline: 3 }), { slice: 13 }),
  })),
};
