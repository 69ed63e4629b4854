// Light, stars and the deep space behind everything.
import {
  alpha,
  around,
  circle,
  darken,
  glow,
  icons,
  inside,
  line,
  form,
  linear,
  poly,
  radial,
  rect,
  scale,
  seeded,
  slate,
  space,
  sparkle,
  sprite,
  times,
  white,
} from '../lib/index.mjs';

const [SKY_WIDTH, SKY_HEIGHT] = [640, 1386];

function starfield(count) {
  const random = seeded(7);
  const spot = () => [random(-SKY_WIDTH / 2, SKY_WIDTH / 2), random(-SKY_HEIGHT / 2, SKY_HEIGHT / 2)];
  return [
    times(count, () => circle(...spot(), random(0.7, 1.9), white, { opacity: random(0.2, 0.8) })),
    times(count / 16, () => sparkle(...spot(), random(4, 8), white, { opacity: random(0.5, 0.9) })),
  ];
}

const beams = times(14, (i) => form.arc(0, 0, 256, (i * 360) / 14, (i * 360) / 14 + 12) + 'L0 0Z').join('');

export default {
  ui_backdrop: sprite(
    SKY_WIDTH,
    SKY_HEIGHT,
    [
      rect(0, 0, SKY_WIDTH, SKY_HEIGHT, 0, linear(space)),
      glow(-230, -340, 440, '#2456b0', 0.5),
      glow(250, 430, 480, '#a8358c', 0.45),
      glow(260, -120, 300, '#5a2cc0', 0.22),
      starfield(208),
    ],
    { res: 1.25 },
  ),
  ui_glow: sprite(256, 256, glow(0, 0, 128, white, 1), { res: 0.5 }),
  ui_rays: sprite(512, 512, inside(beams, circle(0, 0, 256, radial([white, alpha(white, 0.45), alpha(white, 0)]))), {
    res: 0.75,
  }),
  ui_ring: sprite(128, 128, line(form.circle(0, 0, 59), white, 6)),
  ui_sparkle: sprite(48, 48, [glow(0, 0, 18), sparkle(0, 0, 23)]),
  ui_burst: sprite(128, 128, around(12, poly([0, -62, 13, -44, 0, 4, -13, -44], white))),
  ui_shadow: sprite(96, 32, scale([1, 1 / 3], glow(0, 0, 48, darken(slate[1], 1), 0.7)), { res: 1 }),
  ui_star_on: sprite(64, 64, icons.goldStar(), { res: 3 }),
  ui_star_off: sprite(64, 64, icons.goldStar(darken(slate, 0.3))[0], { res: 3 }),
  ui_locked: sprite(64, 64, icons.padlock(), { res: 3 }),
};
