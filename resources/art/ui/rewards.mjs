// Icons of currencies, rewards, stats, runes and players. They are kept sharp enough to be shown at twice their size.
import {
  blue,
  circle,
  colors,
  darken,
  each,
  ellipse,
  form,
  glow,
  green,
  grey,
  greyed,
  icons,
  indigo,
  ink,
  inside,
  line,
  mirrored,
  move,
  orange,
  path,
  pink,
  place,
  poly,
  purple,
  rect,
  red,
  scale,
  slate,
  snow,
  sparkle,
  sprite,
  steel,
  teal,
  text,
  thin,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

const icon = (...drawing) => sprite(64, 64, drawing, { res: 3 });

// `spark`, `rune` and `mini` are what the stat is called in the names of its supreme spark and rune icons.
const STATS = {
  hp: { drawing: icons.heart(), color: red, spark: 'hp', rune: 'hp', mini: 'hp' },
  energy: { drawing: icons.bolt(blue), color: blue, spark: 'energy', rune: 'energy', mini: 'energy' },
  melee: { drawing: icons.fist(), color: orange, spark: 'atk', rune: 'atk', mini: 'atk' },
  weapon: { drawing: icons.blaster(), color: purple, spark: 'spore', rune: 'spore', mini: 'pod' },
  arrow: { drawing: icons.arrow(), color: teal, spark: 'arrow', rune: 'arrow', mini: 'arrow' },
  potion: { drawing: icons.potion(), color: pink, spark: 'potion' },
  crystal: { drawing: icons.crystal(), color: blue, spark: 'crystal' },
};

const runeStone = ({ color, drawing }) => [
  poly([-13, -28, 14, -27, 26, -10, 23, 19, 2, 29, -22, 21, -26, -9], darken(color, 0.15), thin),
  poly([-10, -22, 11, -21, 20, -8, 18, 15, 2, 23, -17, 16, -20, -7], darken(color[1], 0.65)),
  glow(0, 0, 22, color),
  place(0, 0, 0.56, drawing),
];

const gene = (color, letter) =>
  icon(place(-3, -2, 0.92, icons.helix(color, snow)), text(letter, 18, 18, 26, color, thin));

const portrait = (backdrop, skin, crown) =>
  sprite(96, 96, [
    rect(0, 0, 88, 88, 20, backdrop),
    inside(form.rect(0, 0, 88, 88, 20), [
      glow(0, 0, 50, white, 0.3),
      crown,
      rect(0, 26, 64, 84, 32, skin, thin),
      mirrored(circle(13, 9, 10, white, { outline: 2.5 }), circle(11.5, 10, 5, ink), circle(10, 8, 1.8, white)),
      line('M-8 26Q0 33 8 26', ink, 3),
    ]),
  ]);
const feelers = (color) => mirrored(line('M12-12L19-28', ink, 4), circle(19, -30, 5, color, thin));
const mystery = text('?', 0, 0, 52, snow);

export default {
  ui_shop_gold01: icon(icons.coin()),
  ui_shop_gem01: icon(icons.gem()),
  ui_shop_spirit01: icon(icons.spirit()),
  icon_spirit: icon(icons.spirit()),
  ui_stamina: icon(icons.bolt()),
  ui_foil: icon(icons.guildCoin()),
  ui_guild_reward_bolt: icon(
    glow(0, 0, 32, yellow),
    circle(0, 0, 22, indigo, thin),
    line(form.circle(0, 0, 20), teal[0], 3),
    icons.bolt(yellow),
  ),
  icon_exp: icon(path(form.star(0, 0, 28, 8, 0.8), blue, thin), text('XP', 0, 0, 25)),
  icon_sock: icon(icons.ticket()),
  icon_unknown: icon(circle(0, 0, 27, slate, thin), scale(0.8, mystery)),
  ui_wing: icon(
    mirrored(
      path('M3 6Q6-16 28-23Q30-12 24-6Q27-3 20 5Q22 10 13 14Q10 21 3 16Z', snow, thin),
      line('M10 2L23-6M9 9L19 5', blue[1], 2),
    ),
    circle(0, 9, 7, blue, thin),
  ),

  ...each(colors, (color, name) => ({
    [`tile_spark_${name}_s`]: icon(icons.spark(color)),
    [`tile_spark_${name}_b`]: icon(icons.bigSpark(color)),
  })),
  icon_color_sparks: icon(
    place(-13, 11, 0.64, icons.spark(blue)),
    place(14, 12, 0.6, icons.spark(red)),
    place(0, -8, 0.78, icons.spark(orange)),
  ),
  icon_supreme_sparks: icon(icons.supremeSpark(purple, icons.bigSpark(pink))),
  icon_spark_sp_unknown: icon(icons.supremeSpark(slate, mystery)),

  icon_dna: icon(scale(0.93, icons.helix())),
  icon_gene_x: gene(red, 'X'),
  icon_gene_y: gene(green, 'Y'),
  icon_gene_z: gene(blue, 'Z'),

  icon_card: icon(
    move(-7, 0, turn(-13, scale(0.9, icons.miniCard(red)))),
    move(6, 1, turn(9, scale(0.95, icons.miniCard()))),
  ),
  icon_card_legend: icon(
    glow(0, 0, 32, yellow),
    turn(8, icons.miniCard(orange, scale(0.45, icons.goldStar(yellow)))),
    sparkle(22, -21, 9),
    sparkle(-23, 17, 7),
  ),
  ...each({ common: grey, rare: blue, epic: purple, legen: orange }, (color, name) => ({
    [`icon_card_rarity_${name}`]: icon(turn(8, icons.miniCard(color))),
  })),

  ...each(STATS, (stat, name) => ({
    [`icon_${name}`]: icon(stat.drawing),
    [`icon_${name}_percent`]: icon(place(-3, -3, 0.9, stat.drawing), text('%', 16, 17, 28, white, thin)),
    [`tile_spark_sp_${stat.spark}`]: icon(icons.supremeSpark(stat.color, stat.drawing)),
    [`tile_spark_sp_${stat.spark}_gray`]: icon(greyed(icons.supremeSpark(stat.color, stat.drawing))),
    ...(stat.rune && {
      [`ui_rune_${stat.rune}`]: sprite(96, 96, scale(1.5, runeStone(stat))),
      [`ui_runemini_${stat.mini}`]: sprite(32, 32, scale(0.5, runeStone(stat)), { res: 3 }),
    }),
  })),

  ui_profile_01: portrait(slate, steel, feelers(grey)),
  ui_profile_02: portrait(purple, green, feelers(orange)),
  ui_profile_03: portrait(blue, pink, mirrored(ellipse(20, -20, 8, 16, pink, thin))),
};
