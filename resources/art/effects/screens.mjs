// The lettering, lights and plates of the combo banner, the turn plate and the in-level popups.
import {
  alpha,
  blue,
  circle,
  CJK_FAMILIES,
  colors,
  darken,
  each,
  form,
  glow,
  gold,
  icons,
  indigo,
  ink,
  lighten,
  line,
  linear,
  mirrored,
  move,
  orange,
  path,
  pink,
  place,
  radial,
  rect,
  red,
  rim,
  sprite,
  star,
  teal,
  text,
  times,
  turn,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

// A wave cannot hold more robots than the board has cells around the alien.
const LARGEST_COMBO = 48;

const heavy = (words, y, size, color, family) => [
  text(words, 0, y + size / 14, size, ink, { outline: size / 9, family }),
  text(words, 0, y, size, color, { outline: size / 11, family }),
];

const VICTORY_WORDS = { JA: '勝利！', KO: '승리!', ZH_CN: '胜利！', ZH_TW: '勝利！' };

// The banner in English, and one for each other language: "ui_end_victory_ja", "ui_end_victory_2_ja".
const victories = (name, ribbon, lettering) => ({
  [name]: victory(ribbon, lettering),
  ...Object.fromEntries(
    Object.entries(VICTORY_WORDS).map(([language, words]) => [
      `${name}_${language.toLowerCase()}`,
      victory(ribbon, lettering, words, CJK_FAMILIES[language]),
    ]),
  ),
});

const victory = (ribbon, lettering, words = 'VICTORY', family = undefined) =>
  sprite(540, 170, [
    mirrored(path('M190 8H262L240 40L262 72H190Z', darken(ribbon, 0.25))),
    path('M-215-14Q0-40 215-14V56Q0 30-215 56Z', ribbon, { outline: 5 }),
    line('M-203-4Q0-29 203-4', white, 4, { opacity: 0.4 }),
    mirrored(move(72, -50, turn(16, place(0, 0, 0.8, icons.goldStar())))),
    place(0, -54, 1, icons.goldStar()),
    heavy(words, 8, family ? 60 : 68, lettering, family),
  ]);

const topLight = (color) =>
  sprite(
    560,
    300,
    path(form.ellipse(0, 0, 280, 150), radial([alpha(color, 0.9), alpha(color, 0.3), alpha(color, 0)])),
    { res: 0.5 },
  );
const sideLight = (color) => sprite(44, 44, [glow(0, 0, 22, color, 1), circle(0, 0, 6, lighten(color[0], 0.7))]);

const plateFrame = (color) =>
  sprite(104, 104, [rect(0, 0, 94, 94, 18, color), rect(0, 0, 80, 80, 12, ink), glow(0, 0, 38, color, 0.45)]);
const plateLid = (color) =>
  sprite(84, 84, [
    rect(0, 0, 82, 82, 12, color, { outline: 1 }),
    times(4, (i) => line(`M-36 ${-24 + 16 * i}H36`, ink, 1.5, { opacity: 0.22 })),
  ]);

export default {
  ...each(times(LARGEST_COMBO + 1, String), (number) => ({
    [`ui_number_${number}`]: sprite(number.length * 56 + 20, 104, heavy(number, -3, 92, gold), { res: 1.5 }),
  })),
  ui_combo: sprite(290, 96, heavy('COMBO', -2, 78, [lighten(blue[0], 0.5), blue[1]])),
  ui_combo_perfect: sprite(
    300,
    92,
    turn(-4, [
      rect(0, 0, 264, 56, 28, pink),
      mirrored(star(124, 0, 19, gold, { outline: 3 })),
      text('PERFECT!', 0, 0, 44),
    ]),
  ),

  ...victories('ui_end_victory', red, gold),
  ...victories('ui_end_victory_2', teal, [white, yellow[1]]),
  ui_endgame_toplight: topLight(orange[0]),
  ui_endgame_toplight_2: topLight(teal[0]),
  ui_endgame_sidelight: sideLight(orange),
  ui_endgame_sidelight_2: sideLight(teal),
  ui_revive_sidelight: sideLight(red),
  ...each(colors, (color, name) => ({
    [`ui_plate_frm_01_${name}`]: sprite(
      28,
      96,
      [rect(0, 0, 14, 86, 7, linear(color, 90), { outline: 3 }), rect(-2, 0, 3, 70, 1.5, white, { opacity: 0.6 })],
      { slice: [0, 20, 0, 20] },
    ),
  })),

  ui_countdown_frm: plateFrame([lighten(rim, 0.3), rim]),
  ui_countdown_lid: plateLid(indigo),
  ui_countdown_mis_frm: plateFrame(red),
  ui_countdown_mis_lid: plateLid(darken(red, 0.55)),

  ui_power_slot: sprite(112, 134, [
    rect(0, 0, 102, 124, 14, well, { outline: 3, opacity: 0.8 }),
    line(form.rect(0, 0, 86, 108, 9), rim, 2.5, { opacity: 0.45, dash: '8 9' }),
  ]),
};
