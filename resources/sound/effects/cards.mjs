// Opening, equipping, improving and breaking up cards.
import {
  after,
  bell,
  boom,
  bubble,
  choir,
  clang,
  click,
  fanfare,
  glass,
  glitter,
  loop,
  noise,
  note,
  punch,
  quieter,
  repeat,
  riser,
  roomy,
  rubble,
  shatter,
  soft,
  sound,
  thud,
  tone,
  tune,
  warble,
  whoosh,
  wood,
} from '../instruments.mjs';

const flick = (pitch = 3000) => noise(0.07, { band: [pitch, pitch * 1.8], attack: 0.02, q: 1.2 });

export default {
  card_click: quieter(6, sound(flick(), after(0.03, soft(0.5, wood(620, 0.07))))),
  card_equip: quieter(1, sound(flick(), after(0.07, thud(200, 0.1), click(), tune('E5 A5', 0.06, bell, 0.3)))),
  equip_card_slot_select: quieter(5, sound(tune('A5 D6', 0.045, wood, 0.1))),
  ui_card_dismiss: quieter(5, sound(whoosh([3500, 700], 0.22), soft(0.3, tone('sine', [700, 300], 0.2)))),

  cardplate_touch: quieter(6, sound(wood(520, 0.09), soft(0.6, flick(2200)))),
  cardplate_release: quieter(6, sound(wood(390, 0.09), soft(0.6, whoosh([2200, 900], 0.13)))),
  cardplate_drop: quieter(2, sound(thud(170, 0.14), flick(1400))),
  cardplate_lock: quieter(2, sound(click(2600), after(0.06, clang(330, 0.12), thud(160, 0.08)))),
  cardplate_unlock: quieter(2, sound(clang(440, 0.08), after(0.07, click(3400), bell(note('E6'), 0.3)))),
  cardplate_reveal: roomy(flick(), after(0.07, tune('C6 G6', 0.06, bell), glitter(4))),
  card_legendary_reveal: quieter(
    -1,
    roomy(soft(0.5, boom(0.8)), tune('E4 B4 G#5', 0, choir, 1.8), fanfare('B4 E5 G#5 B5', 0.09, 'E4 B4 G#5 E6', 1.3)),
  ),

  popup_enchant_select: quieter(4, roomy(glass(note('A5'), 0.2), soft(0.5, bubble(880)))),
  popup_spark_converted: roomy(
    tune('E6 C6 G5', 0.05, glass, 0.2),
    after(0.2, bubble(520), tune('C6 E6 G6', 0.015, bell)),
  ),
  card_enchant: roomy(tune('D5 F#5 A5 C#6 E6', 0.06, glass, 0.5), tune('D4 A4', 0, choir), after(0.3, glitter())),
  supreme_spark_moving: quieter(8, loop(1.2, roomy(tune('A5 E6 C#6 A6 E6 B5 F#6 C#6 A6 E6 B6 F#6', 0.1, bell, 0.3)))),
  card_upgrade_start: roomy(riser(180, 900, 0.6), soft(0.5, whoosh([400, 3500], 0.6))),
  card_upgrade_trail: quieter(5, roomy(soft(0.5, warble([700, 2000], 0.3, 30, 0.04)), glitter(5))),
  card_upgrade: roomy(soft(0.7, clang(784, 0.3)), thud(), after(0.08, tune('G5 B5 D6 G6', 0.06, bell, 0.6))),
  card_disenchant: roomy(tune('A6 E6 C6 A5 E5', 0.07, glass), soft(0.7, whoosh([5000, 700], 0.6))),
  card_disenchant_charging: quieter(
    5,
    loop(1, sound(repeat(4, 0.25, () => [riser(200, 520, 0.5), soft(0.4, warble(130, 0.5, 16, 0.05))]))),
  ),
  card_disenchant_break: roomy(punch(160), shatter(11), after(0.2, glitter(5))),

  card_evolve_float: quieter(2, roomy(tune('F4 C5 G5', 0.15, choir, 1.2), soft(0.4, whoosh([400, 1800], 1.2)))),
  card_evolve_material_fly: quieter(4, sound(whoosh([700, 4000], 0.3), soft(0.4, warble([500, 1400], 0.3, 20, 0.03)))),
  card_evolve_material_consume: quieter(
    2,
    roomy(tone('sine', [1100, 240], 0.14, { decay: 1 }), after(0.12, glass(note('F6')), thud(180, 0.1))),
  ),
  card_evolve_smash: quieter(
    -2,
    roomy(boom(0.8, 5000), clang(260, 0.7), after(0.15, tune('F5 A5 C6 F6', 0.03, bell, 1), glitter())),
  ),
  ui_rune_plate_slide_in: quieter(
    4,
    sound(
      noise(0.28, { band: [450, 900], q: 2, attack: 0.1, decay: 0.6, tremolo: [38, 0.6], gain: 2 }),
      after(0.26, thud(150, 0.12), rubble(900, 1)),
    ),
  ),
  ui_rune_content_show: quieter(3, roomy(tune('D5 A5 E6', 0.07, glass, 0.5), soft(0.6, choir(note('D4'), 0.6)))),
  ui_rune_selected: roomy(thud(140), rubble(1200, 2), after(0.06, tune('D5 A5 D6 F#6', 0.02, bell, 0.8))),
};
