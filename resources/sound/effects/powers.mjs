// The player's powers.
import {
  after,
  arc,
  beep,
  bell,
  boom,
  bubble,
  choir,
  clang,
  flame,
  glass,
  glitter,
  noise,
  punch,
  quieter,
  repeat,
  riser,
  roomy,
  rubble,
  shatter,
  soft,
  sound,
  spring,
  squeak,
  thud,
  tone,
  tune,
  warble,
  whoosh,
  wood,
  zap,
} from '../instruments.mjs';

/** The puff of magic that every transformation starts with, then the sound of what it made. */
const transformation = (...result) =>
  roomy(whoosh([600, 3600], 0.22), tune('E5 A5 C#6', 0.05, bell, 0.2), after(0.2, result));

export default {
  power_transform: transformation(bubble(700, 0.1), glitter(5)),
  power_transform_portal: transformation(warble([300, 900, 450], 0.45, 22, 0.12)),
  power_transform_arrow: transformation(repeat(2, 0.09, (i) => zap([700 + 300 * i, 1800], 0.09))),
  power_transform_stone: transformation(thud(120, 0.22), rubble(700, 4)),
  power_transform_spring_stone: transformation(thud(150, 0.1), spring(230)),
  power_blade: sound(whoosh([1800, 6000], 0.14), after(0.08, glass(2600, 0.3), noise(0.12, { high: 4500, gain: 0.5 }))),
  power_bolt: quieter(1, sound(zap([2400, 500], 0.14), thud(240, 0.08))),
  power_spear: sound(whoosh([3200, 900], 0.16), after(0.13, punch(220), soft(0.4, warble(190, 0.22, 32, 0.1)))),
  power_concentrator: roomy(
    repeat(4, 0.07, () => beep(1320, 0.035)),
    after(0.3, beep(1760, 0.22)),
    riser(220, 880, 0.3),
  ),
  power_dejavu: roomy(
    tune('E6 B5 G5 E5 B4 G4', 0.11, (pitch) => tone('triangle', pitch, 0.26, { attack: 0.23, gain: 0.5 })),
    whoosh([4000, 400], 0.9),
    after(0.85, bell(988)),
  ),
  power_distruptor: roomy(warble([500, 800, 350, 650], 0.7, 7, 0.25), soft(0.6, warble([530, 380, 760], 0.7, 9, 0.2))),
  power_enfeeble: roomy(tone('saw', [520, 110], 0.65, { low: [2600, 300], q: 3, vibrato: [9, 0.05], decay: 1 })),
  power_frost: roomy(
    whoosh([6000, 2500], 0.5),
    tune('B6 F#6 D6 B5 F#6', 0.06, glass),
    after(0.35, soft(0.6, shatter(4))),
  ),
  power_quantum: roomy(tone('sine', [180, 720], 0.55, { fm: [1.5, 5], tremolo: [20, 0.7], attack: 0.15, decay: 1 })),
  power_quantum_hit: sound(arc(0.22), zap([1600, 150], 0.22), thud(140)),
  power_meteor_falling: sound(
    tone('sine', [1900, 450], 0.8, { attack: 0.3, decay: 0.5, gain: 0.25 }),
    noise(0.8, { low: [500, 2200], attack: 0.65, decay: 0.7 }),
  ),
  power_meteor_landed: quieter(-2, roomy(boom(1, 4500), after(0.1, rubble(650, 7)), soft(0.4, flame(0.8)))),
  power_reinforcement: roomy(
    repeat(3, 0.1, (i) => soft(0.6, clang(392 * 1.26 ** i, 0.2))),
    after(0.3, tune('G4 D5 G5', 0, bell)),
  ),
  power_shuffle: sound(
    repeat(9, 0.05, (i) => wood(400 + ((i * 370) % 600), 0.07)),
    soft(0.7, whoosh([700, 2600, 700], 0.5)),
  ),
  power_stun: roomy(
    clang(330, 0.25),
    thud(),
    after(
      0.12,
      repeat(3, 0.13, () => soft(0.5, warble([1500, 2100, 1600], 0.12))),
    ),
  ),
  power_sync: roomy(
    tune('A4 A5 E5 E6', 0.07, beep),
    after(0.28, tone('sine', 880, 0.4, { tremolo: [16, 0.8], decay: 1.5, gain: 0.5 })),
  ),
  power_thunder: quieter(-2, roomy(noise(0.12, { high: 1500, gain: 1.2 }), arc(0.3), after(0.05, boom(1.1, 2200)))),
  power_wall: roomy(
    noise(0.35, { low: [200, 900], attack: 0.25, gain: 2, tremolo: [25, 0.5] }),
    after(0.3, clang(200, 0.35), thud(110)),
  ),
  power_heal: quieter(1, roomy(tune('F5 A5 C6 F6', 0.08, bell), tune('F4 C5', 0, choir, 0.7))),
  power_shell: roomy(
    tone('sine', [140, 420, 440], 0.5, { fm: [2, 2], attack: 0.12, decay: 1.3, gain: 0.6 }),
    after(0.2, glass(1320, 0.5)),
  ),
  power_alien: roomy(riser(200, 900, 0.28), after(0.26, squeak([500, 900, 1000], 0.22), thud(), glitter(4))),
  power_reveal_stones: roomy(rubble(1100, 4), after(0.14, tune('D5 G5 B5 D6', 0.06, bell), glitter(4))),
  power_destroy_stones: sound(boom(0.6, 2000), rubble(800, 8), after(0.18, rubble(550, 7))),
};
