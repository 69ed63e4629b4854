// Turns a recipe into samples. The fields of recipes and layers are described in docs/sound.md.

export const RATE = 44100;

const TAU = 2 * Math.PI;
const RELEASE = 0.006;
const REVERB_TAIL = 0.9;
const REVERB_DELAYS = [0.0297, 0.0371, 0.0411, 0.0437, 0.0533];

/** The value of a number, or of a list of waypoints glided through evenly in pitch, at `progress` (0 to 1). */
function glide(values, progress) {
  if (!Array.isArray(values)) return values;
  const position = progress * (values.length - 1);
  const from = Math.min(Math.floor(position), values.length - 2);
  return values[from] * (values[from + 1] / values[from]) ** (position - from);
}

// Rounds off the jumps of saw and square waves, which would otherwise alias into harsh tones.
function softenJump(phase, step) {
  if (phase < step) return -((1 - phase / step) ** 2);
  return phase > 1 - step ? (1 + (phase - 1) / step) ** 2 : 0;
}

const saw = (phase, step) => 2 * phase - 1 - softenJump(phase, step);

const WAVES = {
  sine: () => (phase) => Math.sin(TAU * phase),
  triangle: () => (phase) => 4 * Math.abs(((phase + 0.75) % 1) - 0.5) - 1,
  saw: () => saw,
  square: () => (phase, step) => saw(phase, step) - saw((phase + 0.5) % 1, step),
  noise: (seed) => () => (seed = (Math.imul(seed, 1664525) + 1013904223) | 0) / 2 ** 31,
};

/** A state-variable filter; the function returned takes a sample and the cut-off. */
function makeFilter(kind, resonance) {
  let [bandState, lowState] = [0, 0];
  return (input, cutoff) => {
    const g = Math.tan((Math.PI * cutoff) / RATE);
    const band = (bandState + g * (input - lowState)) / (1 + g * (g + 1 / resonance));
    const low = lowState + g * band;
    bandState = 2 * band - bandState;
    lowState = 2 * low - lowState;
    if (kind === 'high') return input - band / resonance - low;
    return kind === 'low' ? low : band;
  };
}

function envelope({ length, attack = 0.003, decay = 3 }, time) {
  const shape = time < attack ? time / attack : (1 - (time - attack) / (length - attack)) ** decay;
  return shape * Math.min(1, (length - time) / RELEASE);
}

function addLayer(samples, layer, seed) {
  const { wave, pitch = 440, length, at = 0, gain = 1, q = 0.9 } = layer;
  const { vibrato = [0, 0], tremolo = [0, 0], fm = [0, 0] } = layer;
  const oscillator = WAVES[wave](seed);
  const kind = ['low', 'band', 'high'].find((name) => layer[name]);
  const filter = makeFilter(kind, q);
  const start = Math.round(at * RATE);
  let cycles = 0;
  for (let i = 0; i < Math.floor(length * RATE); i++) {
    const time = i / RATE;
    const progress = time / length;
    const step = (glide(pitch, progress) * (1 + vibrato[1] * Math.sin(TAU * vibrato[0] * time))) / RATE;
    const phase = cycles + (fm[1] * (1 - progress) ** 2 * Math.sin(TAU * fm[0] * cycles)) / TAU;
    cycles += step;
    const raw = oscillator(phase - Math.floor(phase), step);
    const flutter = 1 - tremolo[1] * Math.sin(Math.PI * tremolo[0] * time) ** 2;
    const value = kind ? filter(raw, glide(layer[kind], progress)) : raw;
    samples[start + i] += value * flutter * envelope(layer, time) * gain;
  }
}

function addReverb(samples, amount) {
  const dry = samples.slice();
  for (const seconds of REVERB_DELAYS) {
    const line = new Float32Array(Math.round(seconds * RATE));
    const feedback = 0.001 ** (seconds / REVERB_TAIL);
    let damped = 0;
    for (let i = 0; i < samples.length; i++) {
      const echo = line[i % line.length];
      damped += 0.6 * (echo - damped);
      line[i % line.length] = dry[i] + damped * feedback;
      samples[i] += (echo * amount) / REVERB_DELAYS.length;
    }
  }
}

export function synthesise({ layers, reverb = 0 }) {
  const end = Math.max(...layers.map(({ at = 0, length }) => at + length));
  const samples = new Float32Array(Math.ceil((end + (reverb ? REVERB_TAIL : 0)) * RATE) + 1);
  layers.forEach((layer, i) => addLayer(samples, layer, i + 1));
  if (reverb) addReverb(samples, reverb);
  return samples;
}
