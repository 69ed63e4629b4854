// The logo, the title screen's horizon, and the icons of the ways to log in.
import {
  alpha,
  blue,
  circle,
  darken,
  ellipse,
  emblem,
  fade,
  form,
  glow,
  green,
  ink,
  inside,
  line,
  linear,
  move,
  orange,
  path,
  pink,
  poly,
  purple,
  rect,
  seeded,
  shine,
  silhouette,
  sparkle,
  sprite,
  teal,
  text,
  times,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

// Each letter with its advance, so that the word can follow an arch.
const LETTERS = [
  ['M', 96],
  ['I', 32],
  ['R', 60],
  ['T', 55],
  ['H', 64],
  ['V', 66],
  ['A', 64],
  ['N', 66],
  ['E', 52],
];
const WORD_WIDTH = LETTERS.reduce((sum, [, advance]) => sum + advance, 0);
const MIRTH_LENGTH = 5;

function word(paintOf) {
  let left = -WORD_WIDTH / 2;
  return LETTERS.map(([letter, advance], i) => {
    const x = left + advance / 2;
    left += advance;
    const bounce = i % 2 === 0 ? -3 : 3;
    return move(
      x,
      (x * x) / 2300 + bounce - 6,
      turn(x / 24, text(letter, 0, 0, i === 0 ? 112 : 96, paintOf(i), { outline: 5 })),
    );
  });
}

const ring = (from, to) => move(0, -18, turn(-10, line(arcOfRing(from, to), teal[0], 9, { outline: 4 })));

function arcOfRing(from, to) {
  const points = times(25, (i) => ((from + ((to - from) * i) / 24) * Math.PI) / 180);
  return 'M' + points.map((angle) => `${132 * Math.cos(angle)} ${26 * Math.sin(angle)}`).join('L');
}

const logoPlanet = move(0, -62, [
  glow(0, 0, 98, purple[0], 0.5),
  ring(180, 360),
  circle(0, 0, 76, purple),
  inside(
    form.circle(0, 0, 76),
    fade(0.3, [ellipse(-30, -40, 18, 11, ink), ellipse(28, -52, 11, 7, ink), ellipse(38, -18, 14, 9, ink)]),
  ),
  ring(0, 180),
]);

const letters = word((i) => (i < MIRTH_LENGTH ? [yellow[0], orange[1]] : green));

const HORIZON_RADIUS = 900;
const HORIZON_TOP = -330;
const globe = form.circle(0, HORIZON_TOP + HORIZON_RADIUS, HORIZON_RADIUS);
const random = seeded(11);

function crater(x, y, r) {
  return [ellipse(x, y + 2, r, r * 0.36, alpha(white, 0.12)), ellipse(x, y, r, r * 0.36, alpha(ink, 0.35))];
}

const horizon = [
  line(globe, alpha(teal[0], 0.1), 60),
  line(globe, alpha(teal[0], 0.16), 30),
  path(
    globe,
    linear([
      [0, '#3fc9b0'],
      [0.035, '#1f7fa8'],
      [0.11, '#283a8c'],
      [0.24, '#1d1858'],
      [0.42, '#120c38'],
    ]),
    { outline: 4 },
  ),
  inside(globe, [
    line(globe, alpha(white, 0.35), 12),
    crater(-230, -262, 40),
    crater(244, -250, 30),
    crater(120, -286, 20),
    times(14, () => crater(random(-320, 320), random(-220, 340), random(14, 46))),
  ]),
];

const badge = (pair, ...drawing) => sprite(60, 60, [circle(0, 0, 25, pair), shine(-8, -15, 8), drawing]);

export default {
  title_logo: sprite(632, 320, [
    logoPlanet,
    move(0, 33, silhouette(darken(purple[1], 0.55), 7, letters)),
    move(0, 24, [silhouette(white, 4, letters), letters]),
    sparkle(-250, -84, 17, white),
    sparkle(232, -78, 13, yellow[0]),
    sparkle(150, 118, 10, pink[0]),
    sparkle(-128, 112, 8, teal[0]),
  ]),
  title_horizon: sprite(640, 740, horizon, { res: 1.5 }),
  login_icon_guest: badge(orange, poly([-7, -12, 13, 0, -7, 12], white)),
  login_icon_email: badge(pink, rect(0, 0, 28, 20, 3, white), line('M-12 -8L0 2L12 -8', pink[1], 3)),
  login_icon_facebook: badge(blue, text('f', 0, 1, 38, white)),
  login_icon_apple: badge(['#6b6890', '#272060'], emblem('shiny-apple', 0, 0, 32)),
  notif_icon: sprite(48, 48, [circle(0, 0, 14, white), turn(-20, line(form.ellipse(0, 0, 22, 7), white, 3))]),
};
