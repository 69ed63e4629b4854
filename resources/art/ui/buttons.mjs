// Buttons with their pressed forms, switches, and the white glyphs that go on them.
import {
  blue,
  circle,
  colors,
  each,
  form,
  green,
  grey,
  icons,
  ink,
  lilac,
  line,
  move,
  orange,
  path,
  plate,
  polar,
  poly,
  purple,
  rect,
  red,
  rim,
  scale,
  slate,
  snow,
  sprite,
  text,
  thin,
  turn,
  well,
  white,
} from '../lib/index.mjs';

const stroke = (data, width = 8) => line(data, white, width, thin);
const cogBar = (degrees) => form.poly([-12, 12, 168, 192].map((corner) => polar(21, degrees + corner)));

const GLYPHS = {
  close: stroke('M-11-11L11 11M11-11L-11 11'),
  back: poly([-19, 0, 0, -18, 0, -7, 17, -7, 17, 7, 0, 7, 0, 18], snow, thin),
  plus: stroke('M-13 0H13M0-13V13', 9),
  minus: stroke('M-13 0H13', 9),
  check: stroke('M-14 1L-4 11L14-11'),
  pause: [-8, 8].map((x) => rect(x, 0, 8, 30, 2, snow, thin)),
  play: poly([-11, -17, 17, 0, -11, 17], snow, thin),
  menu: stroke('M-15-13H15M-15 0H15M-15 13H15', 6),
  info: [circle(0, -14, 5, snow, thin), rect(0, 7, 9, 22, 3, snow, thin)],
  help: text('?', 0, 0, 46, snow, thin),
  alert: text('!', 0, 0, 46, snow, thin),
  search: stroke(form.circle(-4, -4, 12) + 'M6 6L17 17', 6),
  refresh: [stroke(form.arc(0, 1, 14, 100, 385), 6), poly([4, -21, 20, -8, 1, -3], snow, { outline: 2.5 })],
  home: poly([0, -19, 21, 1, 14, 1, 14, 18, 5, 18, 5, 6, -5, 6, -5, 18, -14, 18, -14, 1, -21, 1], snow, thin),
  mail: [rect(0, 0, 40, 30, 5, snow, thin), line('M-18-12L0 3L18-12', ink, 3)],
  chat: [
    path(form.rect(0, -3, 40, 29, 10) + 'M-12 8H2L-13 20Z', snow, thin),
    [-10, 0, 10].map((x) => circle(x, -3, 3, ink)),
  ],
  clock: [circle(0, 0, 19, snow, thin), line('M0-11V0L8 6', ink, 4)],
  copy: [rect(-5, -5, 22, 27, 4, snow, thin), rect(5, 5, 22, 27, 4, snow, thin)],
  settings: [path(form.circle(0, 0, 15) + [0, 45, 90, 135].map(cogBar).join(''), snow, thin), circle(0, 0, 6.5, ink)],
  sound: [
    poly([-20, -7, -11, -7, 2, -17, 2, 17, -11, 7, -20, 7], snow, thin),
    stroke(form.arc(0, 0, 11, 65, 115) + form.arc(0, 0, 20, 55, 125), 3.5),
  ],
  music: path(
    form.circle(-12, 13, 7) +
      form.circle(10, 9, 7) +
      form.poly([-10, 13, -10, -15, 17, -20, 17, 9, 12, 9, 12, -10, -5, -7, -5, 13]),
    snow,
    thin,
  ),
  edit: turn(45, poly([-7, -21, 7, -21, 7, 12, 0, 24, -7, 12], snow, thin), line('M-7-12H7M-7 11H7', ink, 2.5)),
  trash: [
    poly([-14, -8, 14, -8, 11, 20, -11, 20], snow, thin),
    path(form.rect(0, -13, 36, 6, 2) + form.rect(0, -18, 12, 6, 2), snow, thin),
    line('M-5 0V13M5 0V13', ink, 3),
  ],
  shop: [
    stroke(form.arc(0, -9, 9, -90, 90), 4),
    poly([-15, -8, 15, -8, 19, 19, -19, 19], snow, thin),
    line(form.arc(0, 1, 8, 100, 260), ink, 3),
  ],
  user: [path('M-17 19Q-17 2 0 2T17 19Z', snow, thin), circle(0, -9, 10, snow, thin)],
  ...each(
    {
      share: 'share',
      trophy: 'trophy-cup',
      gift: 'present',
      video: 'film-projector',
      globe: 'world',
      friends: 'three-friends',
      exit: 'exit-door',
    },
    (name, key) => ({ [key]: icons.glyph(name) }),
  ),
};

/** A sprite and its pressed form, both made by `make(pressed)`. */
const pressable = (name, make) => ({ [name]: make(false), [`${name}_prs`]: make(true) });

const wide = (color) => (pressed) => sprite(128, 84, plate(128, 84, color, { pressed }), { slice: [26, 24, 26, 28] });
const square = (color, face) => (pressed) =>
  sprite(64, 68, [plate(64, 68, color, { pressed }), face && move(0, pressed ? 1 : -3, scale(0.82, face))]);
const round = (color, face) => (pressed) =>
  sprite(80, 86, [plate(80, 86, color, { radius: 36, pressed }), face && move(0, pressed ? 1 : -3, face)]);

const checkbox = (mark) => sprite(52, 52, [rect(0, 0, 42, 42, 11, well, { outline: 3, stroke: rim }), mark]);
const tick = line('M-14 1L-4 11L14-12', green[0], 9, thin);
const TONES = { ...colors, grey, dark: slate };

export default {
  ...each([blue, orange, red, green, grey, slate, purple], (color, i) => pressable(`ui_btn_b0${i + 1}`, wide(color))),
  ...each(TONES, (color, name) => pressable(`ui_btn_square_${name}`, square(color))),
  ...each(TONES, (color, name) => pressable(`ui_btn_round_${name}`, round(color))),
  ...pressable('ui_btn_close', square(red, GLYPHS.close)),
  ...pressable('ui_btn_back', square(blue, GLYPHS.back)),
  ...pressable('ui_btn_plus', square(green, GLYPHS.plus)),
  ...pressable('ui_btn_info', square(blue, GLYPHS.info)),
  ...pressable('ui_btn_pause', square(purple, GLYPHS.pause)),
  ...pressable('ui_btn_settings', square(purple, GLYPHS.settings)),
  ...each(GLYPHS, (drawing, name) => ({ [`glyph_${name}`]: sprite(52, 52, drawing) })),
  ui_checkbox_on: checkbox(scale(0.85, tick)),
  ui_checkbox_off: checkbox(),
  ui_check: sprite(48, 48, tick),
  ...each({ up: [0, -1], right: [1, 0], down: [0, 1], left: [-1, 0] }, ([dx, dy], name) => {
    const corners = [
      [17, 0],
      [-13, 21],
      [-6, 0],
      [-13, -21],
    ].map(([a, b]) => [a * dx - b * dy, a * dy + b * dx]);
    return { [`ui_arrow_${name}`]: sprite(52, 52, poly(corners, orange)) };
  }),
  ui_dot: sprite(18, 18, circle(0, 0, 8, white)),
  ui_spinner: sprite(96, 96, [
    line(form.circle(0, 0, 34), well, 12, { outline: 4 }),
    [0, 1, 2, 3, 4].map((i) => turn(-32 * i, line(form.arc(0, 0, 34, 0, 32 * i + 20), lilac, 12, { opacity: 0.3 }))),
    turn(20, circle(0, -34, 6, white)),
  ]),
};
