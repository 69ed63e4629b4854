// The frames, emblems and badges of the small and the large power card.
import {
  alpha,
  blue,
  blur,
  circle,
  colors,
  darken,
  each,
  form,
  glow,
  gold,
  green,
  grey,
  indigo,
  ink,
  inside,
  lighten,
  line,
  localized,
  mirrored,
  move,
  ngon,
  orange,
  path,
  poly,
  purple,
  rect,
  red,
  shine,
  slate,
  sparkle,
  sprite,
  text,
  thin,
  times,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

const BODY = darken(indigo, 0.3);

// `window` and `body` are the [centre, height] of the picture's and the text's fields.
const SIZES = {
  s: { width: 148, height: 296, radius: 14, border: 8, window: [-72, 128], body: [68, 136], rows: 5, res: 2 },
  b: { width: 400, height: 620, radius: 24, border: 12, window: [-138, 212], body: [132, 324], rows: 0, res: 1.5 },
};

function frame({ width, height, radius, border, window, body, rows, res }, color, legendary) {
  const inner = width - 8 - 2 * border;
  const picture = form.rect(0, window[0], inner, window[1], radius - 6);
  const corner = [width / 2 - 12, height / 2 - 12];
  return sprite(
    width,
    height,
    [
      rect(0, 0, width - 8, height - 8, radius, legendary ? gold : color),
      line(form.rect(0, 0, width - 12, height - 12, radius - 2), white, 2, { opacity: 0.35 }),
      path(picture, darken([color[1], color[1]], 0.7), { outline: 2.5 }),
      inside(picture, glow(0, window[0], inner * 0.62, color, 0.75)),
      rect(0, body[0], inner, body[1], radius - 6, legendary ? darken([color[1], BODY[1]], 0.5) : BODY, {
        outline: 2.5,
      }),
      times(rows, (i) => rect(0, 24 + 24 * i, inner - 12, 20, 7, white, { opacity: 0.07 })),
      legendary &&
        mirrored([-1, 1].map((side) => [ngon(corner[0], side * corner[1], border + 1, 4, color, { outline: 2.5 })])),
    ],
    { res },
  );
}

/** A soft edge that is stretched around a card of either size. */
const edge = (color, strength) =>
  sprite(
    120,
    120,
    times(strength, () => blur(7, rect(0, 0, 86, 86, 14, color))),
    { slice: 44, res: 1 },
  );

const pips = (count, draw) => times(count, (i) => move((i - (count - 1) / 2) * 22, 0, draw));
const tag = (words, color, width, family = undefined) =>
  sprite(width, 30, [
    rect(0, 0, width - 6, 24, 8, color, thin),
    text(words, 0, family ? -1 : 0, family ? 16 : 18, white, { outline: 2, family }),
  ]);

// A badge in English, and one for each other language, with the words of the language sheets; a badge grows to hold
// its words, at about 17 units a letter.
const tags = (name, color, width, { EN, ...others }) => ({
  [name]: tag(EN, color, width),
  ...localized(
    name,
    (family, words) => tag(words, color, Math.max(width, 20 + 17 * [...words].length), family),
    others,
  ),
});

export default {
  ...each(colors, (color, name) => ({
    ...each(SIZES, (size, letter) => ({
      [`card_${letter}_${name}`]: frame(size, color, false),
      [`card_legen_${letter}_${name}`]: frame(size, color, true),
      [`card_legen_${letter}_${name}_glow`]: edge(color[0], 1),
      [`card_legen_${letter}_${name}_glow_glowing`]: edge(lighten(color[0], 0.3), 2),
    })),
    ...each([1, 2, 3, 4], (count) => ({
      [`ui_cardrarity_${name}_0${count}`]: sprite(
        104,
        30,
        [
          rect(0, 0, count * 22 + 8, 24, 12, ink),
          pips(count, [poly([0, -9, 9, 0, 0, 9, -9, 0], color, { outline: 0 }), shine(-2, -3, 3)]),
        ],
        { res: 3 },
      ),
      [`ui_cardrarity_${name}_0${count}_glowing`]: sprite(
        104,
        30,
        pips(count, [glow(0, 0, 15, color), sparkle(0, 0, 9)]),
      ),
    })),
    [`ui_overlay_${name}`]: sprite(64, 64, rect(0, 0, 60, 60, 12, alpha(ink, 0.7), { outline: 2, stroke: color[1] }), {
      slice: 18,
    }),
  })),
  ...tags('card_rarity_common', grey, 104, { EN: 'COMMON', JA: 'コモン', KO: '일반', ZH_CN: '普通', ZH_TW: '普通' }),
  ...tags('card_rarity_rare', blue, 70, { EN: 'RARE', JA: 'レア', KO: '레어', ZH_CN: '稀有', ZH_TW: '稀有' }),
  ...tags('card_rarity_epic', purple, 64, { EN: 'EPIC', JA: 'エピック', KO: '에픽', ZH_CN: '史诗', ZH_TW: '史詩' }),
  ...tags('card_rarity_legendary', orange, 122, {
    EN: 'LEGENDARY',
    JA: 'レジェンド',
    KO: '전설',
    ZH_CN: '传说',
    ZH_TW: '傳說',
  }),
  ...tags('ui_card_new_fresh', red, 70, { EN: 'NEW!', JA: '新着!', KO: '신규!', ZH_CN: '新!', ZH_TW: '新!' }),
  ...tags('ui_card_new_own', orange, 66, { EN: 'NEW', JA: '新着', KO: '신규', ZH_CN: '新', ZH_TW: '新' }),
  ...each({ ui_card_inuse: green, ui_card_inuse_02: slate }, (color, name) =>
    tags(name, color, 84, { EN: 'IN USE', JA: '使用中', KO: '사용 중', ZH_CN: '使用中', ZH_TW: '使用中' }),
  ),
  card_level_badge: sprite(44, 44, [circle(0, 0, 18, indigo, thin), line(form.circle(0, 0, 16.5), orange[0], 2.5)], {
    res: 3,
  }),
  card_upgradable: sprite(44, 48, poly([0, -20, 18, 0, 8, 0, 8, 19, -8, 19, -8, 0, -18, 0], green, thin)),
  ui_runemini_z: sprite(32, 32, [ngon(0, 0, 13, 7, slate, { outline: 2 }), ngon(0, 0, 9, 7, well)], { res: 3 }),
};
