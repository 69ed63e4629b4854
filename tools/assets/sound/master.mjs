// Measuring, levelling, looping and encoding of samples.
import { RATE } from './synth.mjs';

const SILENCE = 0.0005;

const fromDecibels = (decibels) => 10 ** (decibels / 20);
export const toDecibels = (amplitude) => 20 * Math.log10(amplitude);
export const peakOf = (samples) => samples.reduce((peak, value) => Math.max(peak, Math.abs(value)), 0);

/** The root mean square of the loudest stretch of `window` samples. */
export function loudnessOf(samples, window) {
  let [sum, loudest] = [0, 0];
  for (let i = 0; i < samples.length; i++) {
    sum += samples[i] ** 2 - (i >= window ? samples[i - window] ** 2 : 0);
    loudest = Math.max(loudest, sum);
  }
  return Math.sqrt(loudest / window);
}

/** Scales to a loudness in dB, or as near to it as a peak of `ceiling` dB allows. */
export function levelled(samples, { loudness, ceiling, window }) {
  const peak = peakOf(samples);
  if (!(peak > 0)) throw new Error('the sound is silent or not a number');
  const gain = Math.min(fromDecibels(loudness) / loudnessOf(samples, window), fromDecibels(ceiling) / peak);
  return samples.map((value) => value * gain);
}

/** Folds whatever rings on past `length` samples back onto the start, so that the result repeats without a seam. */
export function looped(samples, length) {
  const loop = new Float32Array(length);
  samples.forEach((value, i) => (loop[i % length] += value));
  return loop;
}

export const trimmed = (samples) =>
  samples.subarray(0, samples.findLastIndex((value) => Math.abs(value) > SILENCE) + 1);

/** A 16-bit WAV file of interleaved samples. */
export function encodeWav(samples, channels) {
  const file = Buffer.alloc(44 + samples.length * 2);
  file.write('RIFF');
  file.writeUInt32LE(file.length - 8, 4);
  file.write('WAVEfmt ', 8);
  file.writeUInt32LE(16, 16);
  file.writeUInt16LE(1, 20);
  file.writeUInt16LE(channels, 22);
  file.writeUInt32LE(RATE, 24);
  file.writeUInt32LE(RATE * channels * 2, 28);
  file.writeUInt16LE(channels * 2, 32);
  file.writeUInt16LE(16, 34);
  file.write('data', 36);
  file.writeUInt32LE(samples.length * 2, 40);
  samples.forEach((value, i) => file.writeInt16LE(Math.round(value * 32767), 44 + i * 2));
  return file;
}
