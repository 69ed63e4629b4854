import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { ROOT } from '../../tools/assets/files.mjs';
import { buildSounds } from '../../tools/assets/sound/bank.mjs';
import { loudnessOf, peakOf, toDecibels } from '../../tools/assets/sound/master.mjs';
import { RATE } from '../../tools/assets/sound/synth.mjs';

const WAV_HEADER = 44;
const files = [...(await buildSounds(path.join(ROOT, 'resources/sound')))];
const ofKind = (ending) => files.filter(([name]) => name.endsWith(ending));
const toSamples = (pcm) => Float32Array.from(new Int16Array(new Uint8Array(pcm).buffer), (value) => value / 32768);

test('effects are audible, even, centred on zero and leave headroom', () => {
  const effects = ofKind('.wav');
  assert.notEqual(effects.length, 0);
  for (const [name, wav] of effects) {
    const samples = toSamples(wav.subarray(WAV_HEADER));
    const loudness = toDecibels(loudnessOf(samples, RATE / 10));
    assert.ok(loudness > -28 && loudness < -13, `${name} is at ${loudness} dB`);
    assert.ok(toDecibels(peakOf(samples)) < -3.9, `${name} leaves no headroom`);
    assert.ok(Math.abs(samples.reduce((sum, value) => sum + value) / samples.length) < 0.01, `${name} has an offset`);
  }
});

test('music lasts a minute, does not clip, and loops without a gap or a click', () => {
  const tracks = ofKind('.ogg');
  assert.notEqual(tracks.length, 0);
  for (const [name, input] of tracks) {
    const stereo = toSamples(
      execFileSync('oggdec', ['--quiet', '--raw', '-o', '-', '-'], { input, maxBuffer: 2 ** 27 }),
    );
    const left = stereo.filter((_, i) => i % 2 === 0);
    const moment = RATE / 20;
    assert.ok(left.length >= 60 * RATE, `${name} is too short`);
    assert.ok(toDecibels(peakOf(stereo)) < -1, `${name} clips`);
    assert.ok(Math.abs(left.at(-1) - left[0]) < 0.05, `${name} clicks at the seam`);
    for (const side of [left.subarray(0, moment), left.subarray(-moment)]) {
      assert.ok(toDecibels(loudnessOf(side, moment)) > -45, `${name} falls silent at the seam`);
    }
  }
});
