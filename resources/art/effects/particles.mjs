// What particle emitters throw. White ones are tinted by the emitter.
import {
  alpha,
  around,
  blue,
  circle,
  form,
  glow,
  green,
  grey,
  ink,
  lighten,
  line,
  linear,
  ngon,
  orange,
  path,
  poly,
  purple,
  radial,
  rect,
  red,
  shine,
  slate,
  snow,
  sparkle,
  sprite,
  star,
  steel,
  white,
  yellow,
} from '../lib/index.mjs';
import { bubble, neon, spiral, zigzag } from './shapes.mjs';

const thin = { outline: 2 };
const puff = form.circle(-11, 5, 14) + form.circle(11, 6, 14) + form.circle(0, -7, 17) + form.circle(0, 10, 14);
const flame = 'M1-29C6-14 19-6 19 9A19 19 0 0 1-19 9C-19-2-11-7-9-16Q-5-11-3-10C-4-17-3-23 1-29Z';
const chevron = (side, color) =>
  sprite(
    40,
    40,
    poly(
      [0, -16, 16, 2, 7, 2, 7, 15, -7, 15, -7, 2, -16, 2].map((v, i) => (i % 2 ? v * side : v)),
      color,
      thin,
    ),
  );

export default {
  ptc_glow: sprite(64, 64, glow(0, 0, 32, white, 1), { res: 1.5 }),
  ptc_dot: sprite(16, 16, circle(0, 0, 7, white)),
  ptc_potion: sprite(44, 44, [glow(0, 0, 22, white, 0.9), circle(0, 0, 11, white)]),
  ptc_ring: sprite(
    128,
    128,
    circle(
      0,
      0,
      63,
      radial([
        [0.6, alpha(white, 0)],
        [0.88, alpha(white, 0.5)],
        [0.93, white],
        [1, alpha(white, 0)],
      ]),
    ),
  ),
  ptc_sparkle: sprite(48, 48, [glow(0, 0, 16, white, 0.7), sparkle(0, 0, 23)]),
  ptc_star: sprite(36, 36, star(0, 1, 15, yellow, thin)),
  ptc_streak: sprite(48, 48, poly([-23, 0, 12, -3.5, 23, 0, 12, 3.5], white)),
  ptc_impact: sprite(96, 96, [glow(0, 0, 48, white, 0.6), path(form.star(0, 0, 46, 9, 0.45), white)]),
  ptc_rays: sprite(128, 128, around(12, poly([0, -22, 3.5, -40, 0, -63, -3.5, -40], white))),
  ptc_smoke: sprite(56, 56, path(puff, linear([white, '#c9c9dc']))),
  ptc_flame: sprite(60, 60, path(flame, linear([alpha(white, 0.8), white]))),
  ptc_bubble: sprite(32, 32, [circle(0, 0, 14, bubble(white, 1)), shine(-5, -6, 4)]),
  ptc_drop: sprite(28, 28, path('M0-13C4-5 9-1 9 4A9 9 0 0 1-9 4C-9-1-4-5 0-13Z', white)),
  ptc_plus: sprite(32, 32, path(form.rect(0, 0, 26, 9, 3) + form.rect(0, 0, 9, 26, 3), white)),
  ptc_shard: sprite(32, 32, [
    poly([0, -15, 8, 2, 1, 15, -7, 5], snow, { outline: 0 }),
    poly([0, -15, 8, 2, 1, 15], ink, { opacity: 0.15 }),
  ]),
  ptc_snow: sprite(40, 40, around(6, line('M0 0V-17M-5-14L0-9L5-14', white, 2.6))),
  ptc_hex: sprite(32, 32, [ngon(0, 0, 13, 6, white, { opacity: 0.35 }), line(form.ngon(0, 0, 13, 6), white, 2.5)]),
  ptc_confetti: sprite(16, 16, rect(0, 0, 14, 8, 2, white)),
  ptc_swirl: sprite(128, 128, around(2, line(spiral(58, 1.5), white, 5))),
  ptc_zap: sprite(72, 72, neon(zigzag([-31, 0], [31, 0], 6, 10, 3), lighten(blue[0], 0.6), 2.6)),
  ptc_bolt: sprite(
    400,
    400,
    [
      neon(zigzag([10, -190], [0, 186], 11, 26, 8), blue[0], 7),
      neon(zigzag([-12, -20], [-62, 80], 5, 12, 2), blue[0], 3),
      neon(zigzag([14, -110], [64, -20], 5, 12, 5), blue[0], 3),
    ],
    { res: 1 },
  ),
  ptc_reticle: sprite(96, 96, [line(form.circle(0, 0, 34), white, 4), around(4, line('M0-45V-25', white, 5))]),
  ptc_chevron: sprite(48, 48, line('M-16-8L0 9L16-8', white, 7)),
  ptc_rock: sprite(32, 32, [
    poly([-11, -6, -2, -12, 11, -7, 12, 6, 1, 12, -10, 7], grey, thin),
    poly([-11, -6, -2, -12, 11, -7, 0, -1], white, { opacity: 0.3 }),
  ]),
  ptc_gear: sprite(36, 36, [path(form.star(0, 0, 15, 7, 0.68), steel, thin), circle(0, 0, 4.5, ink)]),
  ptc_nut: sprite(24, 24, [ngon(0, 0, 9, 6, steel, thin), circle(0, 0, 3.5, ink)]),
  ptc_scrap: sprite(30, 30, [poly([-12, -8, 10, -10, 6, -1, 12, 8, -9, 10], steel, thin), circle(-5, -2, 2, slate[1])]),
  ptc_thorn: sprite(32, 32, poly([0, -14, 7, 12, -7, 12], purple, thin)),
  ptc_up: chevron(1, orange),
  ptc_down: chevron(-1, purple),
  ptc_heart: sprite(32, 32, path('M0 12C-17 1-15-12-6-12Q-2-12 0-7Q2-12 6-12C15-12 17 1 0 12Z', green, thin)),
  ptc_meteor: sprite(72, 72, [
    glow(0, 0, 36, orange, 1),
    ngon(0, 0, 22, 7, [red[1], '#5a1230'], { outline: 3, stroke: yellow[1] }),
    line('M-12-6L-2 0L4-12M-2 0L3 13M3 13L14 5', orange[0], 3),
  ]),
};
