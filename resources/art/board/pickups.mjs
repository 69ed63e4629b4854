// What the alien picks up. Sparks are in the `ui` area, because menus show them too.
import {
  blue,
  brown,
  circle,
  darken,
  each,
  ellipse,
  emblem,
  form,
  glow,
  green,
  grey,
  icons,
  ink,
  line,
  move,
  orange,
  path,
  pink,
  place,
  poly,
  purple,
  rect,
  red,
  scale,
  shadow,
  shine,
  sparkle,
  sprite,
  teal,
  thin,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

const standing = (...drawing) => sprite(82, 82, [shadow(0, 31, 23, 5.5), move(0, -2, drawing)]);
const glints = [sparkle(25, -22, 8), sparkle(-26, 8, 5.5)];
const booster = move(21, 17, poly([0, -12, 11, 0, 5, 0, 5, 10, -5, 10, -5, 0, -11, 0], green, thin));

const sack = [
  path(
    'M-9-14L-16-27Q-8-30-5-25Q0-31 5-25Q8-30 16-27L9-14Q28-2 27 15Q26 29 0 29Q-26 29-27 15Q-28-2-9-14Z',
    brown,
    thin,
  ),
  rect(0, -14, 23, 6, 3, red, { outline: 2.5 }),
  place(0, 10, 0.52, icons.coin()),
  shine(-17, 2, 6, 2.6, -55),
];

const pod = (color, sign) => [
  circle(0, 0, 27, color, { outline: 3.5 }),
  line(form.arc(0, 0, 23, -75, -20), white, 2.6, { opacity: 0.6 }),
  emblem(sign, 0, 0, 35, white, { outline: 1.4, stroke: darken(color[1], 0.5) }),
];

const PODS = {
  lightning: [blue, 'power-lightning'],
  split: [pink, 'split-arrows'],
  acid: [green, 'drop'],
  fire: [[orange[0], red[1]], 'small-fire'],
};

const skull = [
  path(form.circle(0, 7, 9) + form.rect(0, 15, 10, 7, 2), white, { outline: 1.5 }),
  [-3.8, 3.8].map((x) => circle(x, 7.5, 2.6, ink)),
  line('M-1.6 15V18M1.6 15V18', ink, 1.2),
];

export default {
  tile_coin_s: standing(place(0, 3, 0.86, icons.coin())),
  tile_coin_m: standing(place(11, -7, 0.8, icons.coin()), place(-10, 7, 0.84, icons.coin())),
  tile_coin_b: standing(glow(0, 0, 39, yellow, 0.5), sack, glints),

  mana_potion: standing(glow(0, 0, 38, blue, 0.3), scale(1.05, icons.crystal())),
  tile_crystal_crack: standing(
    scale(1.05, icons.crystal(grey), line('M9-19L-2-7L6 1L-4 11L1 20M-2-7L-12-5M6 1L13 3', ink, 2.8)),
  ),

  tile_potion: standing(scale(1.05, icons.potion())),
  tile_potion_enhance: standing(glow(0, 4, 37, pink, 0.6), scale(1.05, icons.potion(pink)), booster),
  tile_potion_full: standing(
    glow(0, 4, 37, yellow, 0.8),
    scale(1.08, icons.potion(orange)),
    place(0, 11, 0.42, icons.heart()),
    glints,
  ),
  tile_potion_poison: standing(
    scale(1.05, icons.potion(darken(green, 0.25)), skull),
    circle(19, -19, 4, green, { outline: 2 }),
    circle(26, -29, 2.6, green, { outline: 2 }),
  ),

  tile_weapon: standing(pod(purple, 'ray-gun')),
  tile_weapon_enhance: standing(glow(0, 0, 39, purple, 0.9), pod(purple, 'ray-gun'), booster),
  ...each(PODS, ([color, sign], name) => ({
    [`tile_weapon_${name}`]: standing(glow(0, 0, 39, color, 0.8), pod(color, sign)),
  })),

  tile_item_001: standing(
    glow(0, 0, 39, teal, 0.5),
    rect(0, 9, 46, 36, 5, teal, thin),
    rect(0, 9, 10, 36, 0, yellow, { outline: 0 }),
    [-1, 1].map((side) => move(10 * side, -21, turn(-25 * side, ellipse(0, 0, 10, 6, yellow, thin)))),
    rect(0, -9, 53, 13, 4, teal, thin),
    rect(0, -9, 11, 13, 0, yellow, { outline: 0 }),
  ),
};
