// The voices that effects are made of; see docs/sound.md. Each returns layers, and times are in seconds.

const flat = (layers) => layers.flat(Infinity);
const SEMITONES = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

/** The frequency of a note such as "C5", "F#4" or "Bb3". */
export function note(name) {
  const [, letter, accidental, octave] = name.match(/^([A-G])([#b]?)(\d)$/);
  const key = SEMITONES[letter] + ({ '#': 1, b: -1 }[accidental] ?? 0) + 12 * (Number(octave) + 1);
  return 440 * 2 ** ((key - 69) / 12);
}

export const sound = (...layers) => ({ layers: flat(layers) });
/** A sound with a reverberant tail. */
export const roomy = (...layers) => ({ ...sound(layers), reverb: 0.7 });
/** For what is heard on every move: `decibels` below the rest. */
export const quieter = (decibels, recipe) => ({ ...recipe, level: -decibels });
export const loop = (seconds, recipe) => ({ ...recipe, loop: seconds });

export const after = (delay, ...layers) => flat(layers).map((layer) => ({ ...layer, at: (layer.at ?? 0) + delay }));
export const soft = (factor, ...layers) =>
  flat(layers).map((layer) => ({ ...layer, gain: (layer.gain ?? 1) * factor }));
export const repeat = (count, gap, make) => Array.from({ length: count }, (_, i) => after(i * gap, make(i)));
/** Plays notes `gap` apart on `voice(frequency, length)`; a gap of 0 makes a chord. */
export const tune = (notes, gap, voice, length) =>
  notes.split(' ').map((name, i) => after(i * gap, voice(note(name), length)));
/** Recipes named `name_1`..., one for each value. */
export const takes = (name, values, make) =>
  Object.fromEntries(values.map((value, i) => [`${name}_${i + 1}`, make(value)]));

export const tone = (wave, pitch, length, more) => ({ wave, pitch, length, ...more });
export const noise = (length, more) => ({ wave: 'noise', length, ...more });

export const bubble = (pitch, length = 0.08) => tone('sine', [pitch * 0.6, pitch, pitch * 1.4], length, { decay: 1.5 });
export const wood = (pitch, length = 0.14) => tone('sine', pitch, length, { fm: [4, 0.9], decay: 4 });
export const bell = (pitch, length = 0.5) => [
  tone('sine', pitch, length, { gain: 0.6, decay: 4 }),
  tone('sine', pitch * 3.01, length / 2, { gain: 0.12, decay: 4 }),
];
export const glass = (pitch, length = 0.35) => tone('sine', pitch, length, { fm: [2.76, 1.1], gain: 0.45, decay: 5 });
export const beep = (pitch, length = 0.08) => tone('square', pitch, length, { low: 3200, gain: 0.3, decay: 0.5 });
export const brass = (pitch, length = 0.16) =>
  [0.997, 1.003].map((detune) =>
    tone('saw', pitch * detune, length, {
      low: [pitch * 2.5, pitch * 6, pitch * 3],
      attack: 0.02,
      decay: 0.8,
      gain: 0.22,
    }),
  );
export const choir = (pitch, length = 0.9) =>
  tone('triangle', pitch, length, { attack: length / 3, decay: 1.5, vibrato: [5.5, 0.006], gain: 0.3 });
export const clang = (pitch, length = 0.3) => [
  tone('sine', pitch, length, { fm: [1.41, 3], gain: 0.5, decay: 5 }),
  tone('sine', pitch * 2.63, length * 0.7, { gain: 0.2, decay: 4 }),
  click(3500),
];
export const click = (pitch = 2500) => noise(0.025, { band: pitch, q: 2, gain: 0.8 });
export const thud = (pitch = 150, length = 0.18) =>
  tone('triangle', [pitch * 1.8, pitch * 0.8, pitch * 0.5], length, { decay: 2 });
export const punch = (pitch = 170) => [thud(pitch, 0.16), noise(0.09, { low: [5000, 500], gain: 0.9 })];
export const boom = (length = 0.7, brightness = 3000) => [
  noise(length, { low: [brightness, 500, 120], gain: 2, decay: 2 }),
  soft(0.7, thud(90, length * 0.6)),
];
export const whoosh = (band, length = 0.25) =>
  noise(length, { band, q: 2, attack: length * 0.4, decay: 1.6, gain: 1.1 });
export const flame = (length = 0.5) =>
  noise(length, { low: [500, 2600, 700], attack: length / 6, decay: 1.4, tremolo: [27, 0.5], gain: 1.6 });
export const zap = (pitch, length = 0.2) => tone('saw', pitch, length, { low: 4500, gain: 0.45, decay: 1.5 });
export const arc = (length = 0.3) => [
  tone('saw', [140, 90], length, { vibrato: [47, 0.6], high: 500, gain: 0.5, decay: 1 }),
  noise(length, { band: 4200, tremolo: [61, 1], gain: 0.6, decay: 1.5 }),
];
export const servo = (pitch, length = 0.16) =>
  tone('saw', pitch, length, { band: 1100, q: 2, attack: 0.02, decay: 0.7, tremolo: [55, 0.5], gain: 0.5 });
export const warble = (pitch, length = 0.4, rate = 14, depth = 0.08) =>
  tone('triangle', pitch, length, { vibrato: [rate, depth], attack: 0.02, decay: 1.2, gain: 0.6 });
export const spring = (pitch, length = 0.35) => warble([pitch, pitch * 2, pitch * 2.2], length, 22, 0.16);
/** An alien's small voice. */
export const squeak = (pitch, length = 0.16) =>
  tone('saw', pitch, length, {
    band: [900, 1700, 1100],
    q: 3,
    attack: 0.012,
    decay: 0.9,
    vibrato: [24, 0.035],
    gain: 0.4,
  });
export const riser = (from, to, length) =>
  tone('saw', [from, to], length, {
    low: [from * 3, to * 4],
    q: 2,
    attack: length * 0.85,
    decay: 1,
    tremolo: [18, 0.4],
    gain: 0.3,
  });

// Steps of the golden ratio spread values over 0 to 1 without an audible pattern.
const scatter = (i) => (i * 0.618) % 1;
export const glitter = (count = 7, gap = 0.045) =>
  repeat(count, gap, (i) => soft(0.4 * (1 - i / (count + 2)), bell(2093 * 2 ** scatter(i), 0.22)));
export const rubble = (pitch = 900, count = 5) =>
  repeat(count, 0.04, (i) => noise(0.08, { band: pitch * (0.6 + scatter(i + 1)), q: 2.5, gain: 1.6 * 0.8 ** i }));
export const shatter = (count = 8) => [
  noise(0.22, { high: 3500, gain: 0.5 }),
  repeat(count, 0.024, (i) => soft(0.85 ** i, glass(1800 * 2 ** scatter(i), 0.16))),
];
export const coins = (count) => repeat(count, 0.055, (i) => glass(1976 * 1.5 ** scatter(i), 0.2));
/** A quick run of notes into a held chord. */
export const fanfare = (run, gap, chord, length = 0.8) => [
  tune(run, gap, brass, gap * 1.1),
  after(run.split(' ').length * gap, soft(0.7, tune(chord, 0, brass, length)), thud(110, 0.3), glitter(10, 0.06)),
];
