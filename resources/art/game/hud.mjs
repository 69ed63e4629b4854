// The game scene's own pictures: the marks of the HUD, the robots' bars and the banners.
import {
  around,
  blur,
  circle,
  emblem,
  fade,
  glow,
  grey,
  ink,
  inside,
  form,
  line,
  linear,
  move,
  orange,
  poly,
  purple,
  rect,
  red,
  sparkle,
  sprite,
  teal,
  text,
  times,
  turn,
  well,
  white,
  yellow,
  alpha,
  localized,
} from '../lib/index.mjs';

// Wider than the screen, which shakes.
const STRIP_WIDTH = 900;

const hazardTape = (y) =>
  inside(form.rect(0, y, STRIP_WIDTH, 18, 0), [
    rect(0, y, STRIP_WIDTH, 18, 0, orange[0]),
    times(24, (i) => move(i * 40 - 460, y, poly([0, 9, 14, -9, 34, -9, 20, 9], ink))),
  ]);

// The end banners, in the title font or in a CJK face.
const clearBanner = (words, size, family) =>
  sprite(600, 300, [
    fade(0.55, around(12, poly([0, 0, -16, -146, 16, -146], linear([alpha(yellow[0], 0), yellow[0]])))),
    glow(0, 0, 150, orange),
    turn(-4, text(words, 0, 0, size, orange, { outline: 9, family })),
    sparkle(-236, -56, 24, white),
    sparkle(238, 42, 20, white),
    sparkle(176, -88, 13, white),
  ]);

const gameOverBanner = (upper, lower, size, family) =>
  sprite(480, 300, [
    glow(0, 0, 150, purple),
    text(upper, 0, -58, size, grey, { outline: 9, family }),
    text(lower, 0, 58, size, red, { outline: 9, family }),
  ]);

export default {
  unit_bar_back: sprite(30, 14, [rect(0, 0, 30, 14, 7, ink), rect(0, 0, 24, 8, 4, well)], { slice: [8, 0, 8, 0] }),
  unit_bar: sprite(24, 8, rect(0, 0, 24, 8, 4, linear(red)), { slice: [5, 0, 5, 0] }),

  hud_low_mark: sprite(16, 34, [line('M0-10V10', white, 2), poly([-5, -14, 5, -14, 0, -7], yellow, { outline: 2 })]),
  hud_near_death: sprite(60, 60, [
    glow(0, 0, 30, red),
    circle(0, 0, 18, red, { outline: 3 }),
    emblem('death-skull', 0, 0, 27, white),
  ]),
  hud_slot_glow: sprite(164, 186, blur(8, rect(0, 0, 126, 148, 22, yellow[0])), { res: 1 }),
  hud_drag_icon: sprite(96, 96, [
    glow(0, 0, 46, teal),
    around(4, line(form.arc(0, 0, 32, -28, 28), teal[0], 5, { outline: 2 })),
    sparkle(0, 0, 17, white),
  ]),

  hud_warning_strip: sprite(
    STRIP_WIDTH,
    170,
    [
      rect(0, 0, STRIP_WIDTH, 150, 0, linear([alpha(red[1], 0.95), alpha('#6d1238', 0.95)])),
      hazardTape(-74),
      hazardTape(74),
    ],
    { res: 1 },
  ),
  hud_dark_strip: sprite(
    STRIP_WIDTH,
    130,
    [rect(0, 0, STRIP_WIDTH, 124, 0, alpha(ink, 0.88)), [-62, 62].map((y) => rect(0, y, STRIP_WIDTH, 5, 0, red[1]))],
    { res: 1 },
  ),
  ui_end_clear: clearBanner('CLEAR!', 132),
  ui_end_gameover: gameOverBanner('GAME', 'OVER', 124),
  ...localized('ui_end_clear', (family, [words, size]) => clearBanner(words, size, family), {
    JA: ['クリア！', 112],
    KO: ['클리어!', 112],
    ZH_CN: ['通关！', 120],
    ZH_TW: ['通關！', 120],
  }),
  ...localized('ui_end_gameover', (family, [upper, lower]) => gameOverBanner(upper, lower, 104, family), {
    JA: ['ゲーム', 'オーバー'],
    KO: ['게임', '오버'],
    ZH_CN: ['游戏', '结束'],
    ZH_TW: ['遊戲', '結束'],
  }),
};
