// Buttons, the world map, aliens' upgrades and the guild.
import {
  after,
  bell,
  boom,
  bubble,
  choir,
  clang,
  click,
  coins,
  fanfare,
  flame,
  glitter,
  loop,
  noise,
  note,
  quieter,
  repeat,
  riser,
  roomy,
  rubble,
  servo,
  soft,
  sound,
  squeak,
  takes,
  thud,
  tone,
  tune,
  warble,
  whoosh,
  wood,
} from '../instruments.mjs';

export default {
  btn_click: quieter(5, sound(bubble(720, 0.06), soft(0.4, click()))),
  ui_button_cancel: quieter(5, sound(tune('G5 C5', 0.06, wood))),
  ui_button_slide_in: quieter(8, sound(whoosh([900, 2800], 0.14), after(0.12, soft(0.5, wood(880, 0.06))))),
  popup_slide_in: quieter(7, sound(whoosh([500, 2200], 0.2), after(0.1, soft(0.5, bubble(480, 0.1))))),
  purchase_success: roomy(coins(5), after(0.24, tune('C6 E6 G6', 0.02, bell, 0.6))),
  achievement_claim: roomy(tune('G5 B5 D6 G6', 0.08, bell), after(0.3, coins(4))),
  stamina_refilled: roomy(tune('C4 E4 G4 C5 E5 G5', 0.055, bubble), after(0.34, bell(note('C6')), glitter(4))),
  level_up: roomy(fanfare('C5 E5 G5', 0.1, 'F4 A5 C6 F5', 0.9)),
  reward_plate_reveal: quieter(
    2,
    roomy(whoosh([1000, 3500], 0.12), after(0.08, bubble(600), tune('E6 G6', 0.05, bell, 0.3))),
  ),

  ui_planet_click: quieter(3, roomy(bubble(330, 0.14), after(0.06, bell(note('E5'), 0.3)))),
  planet_shield: roomy(
    tone('sine', [260, 170], 0.5, { fm: [1.5, 3], tremolo: [19, 0.7], decay: 1.6 }),
    soft(0.5, thud()),
  ),
  planet_reveal: roomy(
    tune('D4 A4 E5 F#5', 0.08, choir, 1.5),
    whoosh([300, 4000], 0.8),
    after(0.6, tune('D6 F#6 A6', 0.1, bell, 0.8), glitter()),
  ),
  gate_plate_close: sound(servo([240, 140], 0.2), after(0.19, clang(170, 0.35), thud(100))),
  gate_rotate: quieter(
    2,
    sound(
      servo([90, 170, 170, 110], 0.9),
      repeat(8, 0.11, () => soft(0.6, click(1100))),
    ),
  ),
  gate_thrust: sound(boom(0.4, 1500), flame(1.1), riser(70, 240, 0.9)),
  gate_fly: roomy(whoosh([300, 3800, 900], 0.9), soft(0.5, warble([200, 1500], 0.8, 20, 0.03))),
  gate_field_close: roomy(
    tone('sine', [900, 110], 0.5, { fm: [2, 2.5], tremolo: [24, 0.6], decay: 0.8, gain: 0.6 }),
    after(0.46, thud(120)),
  ),

  ui_select_alien: quieter(3, sound(squeak([600, 900], 0.1), soft(0.5, bubble(600)))),
  ui_equip_alien: sound(
    squeak([620, 800], 0.09),
    after(0.11, squeak([760, 1150, 1050], 0.18), soft(0.5, bell(note('G6'), 0.3))),
  ),
  ui_hatch_start: roomy(
    riser(130, 620, 0.9),
    repeat(7, 0.12, (i) => soft(0.6, bubble(300 + 70 * i))),
  ),
  ui_hatch_alien: roomy(rubble(2400, 3), after(0.13, bubble(420, 0.12), after(0.1, squeak([700, 1200, 1100], 0.24)))),
  ui_hatch_complete: roomy(tune('A5 C#6 E6 A6', 0.07, bell, 0.6), tune('A4 E5', 0, choir, 0.7), after(0.25, glitter())),
  ...takes('evolve_step', 'C5 D5 E5 F5 G5 A5 B5 C6'.split(' '), (name) =>
    quieter(4, roomy(wood(note(name), 0.2), soft(0.5, bell(2 * note(name), 0.2)))),
  ),
  evolve_complete: roomy(thud(130), tune('C5 G5 C6 E6', 0.03, bell, 0.9), tune('C4 E4 G4', 0, choir, 0.9), glitter(10)),
  evolve_alien_reveal: roomy(noise(0.5, { high: 5000, gain: 0.25 }), fanfare('D5 G5', 0.11, 'G4 D5 B5 G5', 1)),
  evolve_alien_dna: quieter(
    6,
    loop(
      1.6,
      roomy(
        repeat(16, 0.1, (i) => bubble(340 + ((i * 233) % 520))),
        repeat(2, 0.8, () => choir(196, 1.6)),
      ),
    ),
  ),

  join_guild: roomy(fanfare('F4 F4 Bb4', 0.13, 'Bb3 F4 D5 F5', 0.9)),
  tier_up: roomy(riser(200, 800, 0.3), after(0.28, fanfare('D5 F#5 A5 D6', 0.09, 'D4 A4 F#5 D6', 1.1))),
  guild_chest_open: roomy(
    clang(420, 0.1),
    after(0.08, squeak([140, 230, 190], 0.3)),
    after(0.38, thud(), coins(7), tune('G5 B5 D6', 0.03, bell, 0.7)),
  ),
  guild_chest_new: roomy(whoosh([2500, 500], 0.2), after(0.18, thud(110, 0.25), wood(200), after(0.1, coins(3)))),
};
