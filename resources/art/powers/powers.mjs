// The power cards: the frames of a slot, and each power's emblem as a small icon and as the card that a play reveals.
import {
  alpha,
  around,
  blue,
  brown,
  circle,
  colors,
  darken,
  each,
  emblem,
  form,
  glow,
  gold,
  green,
  grey,
  inside,
  lighten,
  mirrored,
  orange,
  pad,
  pink,
  poly,
  purple,
  rect,
  red,
  sparkle,
  sprite,
  steel,
  teal,
  white,
  yellow,
} from '../lib/index.mjs';

// By power index plus one; the first is the void card, which has no power.
const POWERS = [
  ['black-hole-bolas', grey],
  ['heavy-lightning', yellow],
  ['punch-blast', orange],
  ['ray-gun', purple],
  ['health-potion', red],
  ['direction-signs', teal],
  ['ice-cube', blue],
  ['anvil-impact', steel],
  ['meteor-impact', orange],
  ['laser-blast', purple],
  ['potion-ball', red],
  ['perspective-dice-six-faces-random', pink],
  ['all-seeing-eye', teal],
  ['bouncing-spring', orange],
  ['shield-reflect', blue],
  ['ghost', steel],
  ['boot-kick', brown],
  ['magnet', purple],
  ['parachute', purple],
  ['armor-downgrade', pink],
  ['crosshair', red],
  ['fangs', red],
  ['fire-dash', orange],
  ['ion-cannon-blast', yellow],
  ['dervish-swords', teal],
  ['spiky-explosion', orange],
  ['sprint', green],
  ['healing', green],
  ['ice-skate', blue],
  ['chain-lightning', blue],
  ['acid-blob', green],
  ['psychic-waves', pink],
  ['linked-rings', purple],
  ['magic-portal', teal],
  ['dynamite', red],
  ['spiked-shell', purple],
  ['first-aid-kit', red],
  ['fizzing-flask', pink],
  ['hammer-drop', brown],
  ['coins', orange],
  ['thrown-daggers', steel],
  ['lightning-storm', yellow],
  ['fragmented-meteor', red],
  ['bright-explosion', orange],
  ['split-cross', green],
  ['backward-time', teal],
  ['snowflake-2', blue],
  ['screaming', pink],
  ['atom', purple],
  ['bolt-shield', yellow],
  ['circular-sawblade', steel],
  ['split-arrows', purple],
  ['fireball', orange],
  ['heart-bottle', pink],
  ['missile-swarm', red],
  ['standing-potion', green],
  ['battery-50', teal],
];

const lit = (color) => [lighten(color[0], 0.75), color[0]];

function frame(color, isLegendary) {
  const face = [darken(color[1], 0.8), darken(color[1], 0.55)];
  return sprite(112, 134, [
    rect(0, 0, 102, 124, 13, isLegendary ? gold : color),
    isLegendary && rect(0, 0, 92, 114, 9, color, { outline: 1.5 }),
    rect(0, 0, isLegendary ? 82 : 88, isLegendary ? 104 : 110, 7, face, { outline: 2 }),
    glow(0, -2, 46, color, 0.55),
    isLegendary
      ? mirrored(sparkle(43, 53, 11, gold, { outline: 2 }))
      : [-14, 0, 14].map((x) => circle(x, 47, 3.5, color[0])),
  ]);
}

const icon = (name, paint) => sprite(84, 84, emblem(name, 0, 0, 74, paint, { outline: 2.5 }));

function revealed(name, color, isLegendary) {
  const face = form.rect(0, 0, 136, 168, 10);
  const drawing = [
    rect(0, 0, 152, 184, 16, isLegendary ? gold : color, { outline: 3.5 }),
    rect(0, 0, 136, 168, 10, [darken(color[1], 0.75), darken(color[1], 0.35)], { outline: 2 }),
    inside(face, around(12, poly([0, 0, -15, -120, 15, -120], alpha(color[0], 0.16))), glow(0, 0, 78, color, 0.8)),
    emblem(name, 0, 0, 112, isLegendary ? gold : lit(color), { outline: 3 }),
    isLegendary && [-76, 76].map((y) => mirrored(sparkle(60, y, 14, gold, { outline: 2 }))),
  ];
  return sprite(160, 192, drawing, { res: 1.75 });
}

export default {
  ...each(colors, (color, name) => ({
    [`card_slot_${name}`]: frame(color, false),
    [`card_legenslot_${name}`]: frame(color, true),
  })),
  card_mana_badge: sprite(44, 52, [
    poly([0, -22, 18, -10, 13, 21, -13, 21, -18, -10], blue, { outline: 3 }),
    poly([0, -22, -18, -10, -13, 21, -6, 21, -7, -8], white, { opacity: 0.25 }),
  ]),
  ...each(POWERS, ([name, color], number) => ({
    [`powercard_icon_${pad(number, 3)}`]: icon(name, lit(color)),
    [`powercard_legen_icon_${pad(number, 3)}`]: icon(name, gold),
    [`powercard_icon_${pad(number, 3)}_gray`]: icon(name, grey),
    [`powercard_legen_icon_${pad(number, 3)}_gray`]: icon(name, grey),
    [`powercard_${pad(number, 3)}`]: revealed(name, color, false),
    [`powercard_legen_${pad(number, 3)}`]: revealed(name, color, true),
  })),
};
