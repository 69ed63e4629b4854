// Performs an ABC score as a seamless Ogg Vorbis loop.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { encodeWav, levelled, looped } from './master.mjs';
import { RATE } from './synth.mjs';

const SOUND_FONT = '/usr/share/sounds/sf2/TimGM6mb.sf2';
const CHANNELS = 2;
const BEATS_PER_BAR = 4;
const BARS_PER_PART = 8;
const LONGEST_RING_SECONDS = 8;
const LEVEL = { loudness: -21, ceiling: -3, window: 3 * RATE * CHANNELS };

const run = promisify(execFile);

/** The length of one pass, from the score's tempo and its order of parts. */
export function loopSeconds(score) {
  const [, tempo] = score.match(/^Q:1\/4=(\d+)$/m) ?? [];
  const [, parts] = score.match(/^P:([A-Z]+)$/m) ?? [];
  if (!tempo || !parts) throw new Error('the header needs a tempo (Q:1/4=120) and an order of parts (P:ABAC)');
  return (parts.length * BARS_PER_PART * BEATS_PER_BAR * 60) / tempo;
}

async function perform(scoreFile, cwd) {
  const { stdout } = await run('abc2midi', [scoreFile, '-o', 'score.mid'], { cwd });
  const complaint = stdout.match(/^(Error|Warning).*/m);
  if (complaint) throw new Error(complaint[0]);
  const output = ['-r', RATE, '-T', 'raw', '-O', 'float', '-F', 'score.raw'];
  await run('fluidsynth', ['-niq', '-o', 'synth.reverb.room-size=0.6', ...output, SOUND_FONT, 'score.mid'], { cwd });
  return new Float32Array(new Uint8Array(fs.readFileSync(path.join(cwd, 'score.raw'))).buffer);
}

export async function renderMusic(scoreFile) {
  const seconds = loopSeconds(fs.readFileSync(scoreFile, 'utf8'));
  const cwd = fs.mkdtempSync(path.join(os.tmpdir(), 'mirthvane-music-'));
  try {
    const samples = await perform(scoreFile, cwd);
    const ring = samples.length / CHANNELS / RATE - seconds;
    if (ring < 0 || ring > LONGEST_RING_SECONDS) throw new Error(`every part must be ${BARS_PER_PART} bars of 4/4`);
    const loop = levelled(looped(samples, Math.round(seconds * RATE) * CHANNELS), LEVEL);
    fs.writeFileSync(path.join(cwd, 'loop.wav'), encodeWav(loop, CHANNELS));
    await run('oggenc', ['--quiet', '--quality=4', '--serial=1', 'loop.wav'], { cwd });
    return fs.readFileSync(path.join(cwd, 'loop.ogg'));
  } finally {
    fs.rmSync(cwd, { recursive: true });
  }
}
