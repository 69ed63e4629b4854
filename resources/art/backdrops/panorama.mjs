// The crystal range behind the colour world's planets, in three layers that repeat sideways.
import {
  circle,
  colors,
  darken,
  glow,
  linear,
  place,
  poly,
  rect,
  seeded,
  sparkle,
  sprite,
  times,
  white,
} from '../lib/index.mjs';
import { crystals } from '../world/scenery.mjs';

const TILE = 768;
const palette = Object.values(colors);

// Both ends are at one height, so that the copies meet.
function range(height, peaks, color, seed) {
  const random = seeded(seed);
  const top = -height / 2;
  const ridge = times(peaks * 2 + 1, (i) => [
    -TILE / 2 + (i * TILE) / (peaks * 2),
    i % 2 ? top + random(4, height * 0.25) : top + height * 0.42,
  ]);
  return poly([...ridge, [TILE / 2, height / 2], [-TILE / 2, height / 2]], linear(color));
}

const layer = (height, drawing) => sprite(TILE, height, drawing, { res: 0.8 });

export default {
  panorama_sky: sprite(8, 64, rect(0, 0, 8, 64, 0, linear(['#0e0a30', '#2a1462', '#a8358c']))),
  panorama_far: layer(480, range(480, 3, ['#5a3aa8', '#35206e'], 1)),
  panorama_mid: layer(360, range(360, 4, ['#3c2a86', '#231656'], 2)),
  panorama_near: layer(280, [
    times(5, (i) =>
      place(
        -307 + i * 153,
        0,
        1.1 + (i % 2) * 0.5,
        glow(0, -36, 46, palette[i], 0.5),
        crystals(palette[i])((color) => darken(color, 0.25)),
      ),
    ),
    rect(0, 66, TILE, 148, 0, linear(['#241a58', '#140f2e'])),
  ]),
  z01_bg_star_03: sprite(24, 24, sparkle(0, 0, 11)),
  z01_bg_star_04: sprite(24, 24, [glow(0, 0, 12), circle(0, 0, 3.5, white)]),
};
