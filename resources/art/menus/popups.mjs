// Pictures of the shared popups, and the lights of the UI effects.
import {
  alpha,
  blue,
  circle,
  colors,
  each,
  emblem,
  form,
  glow,
  green,
  icons,
  indigo,
  inside,
  line,
  move,
  orange,
  path,
  place,
  polar,
  purple,
  radial,
  rect,
  shadow,
  snow,
  sparkle,
  sprite,
  steel,
  teal,
  thin,
  times,
  turn,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

/** A battery with that many of its four cells charged. */
const battery = (charged) => [
  shadow(0, 78, 54),
  rect(0, -68, 36, 16, 5, steel),
  rect(0, 6, 92, 136, 18, steel),
  rect(0, 6, 72, 116, 10, well),
  times(charged, (i) => rect(0, 47 - 27.5 * i, 62, 23, 6, green, { outline: 0 })),
  place(30, 22, 1.35, icons.bolt(yellow)),
];

const honeycomb = times(7, (row) =>
  times(7, (column) => form.ngon((column - 3 + (row % 2) / 2) * 52, (row - 3) * 45, 30, 6)).join(''),
).join('');

export default {
  ui_stamina_small: sprite(160, 184, battery(1)),
  ui_stamina_full: sprite(160, 184, [battery(4), sparkle(-60, -46, 13), sparkle(62, -58, 9)]),
  ui_unlock_shield: sprite(300, 300, [
    circle(0, 0, 144, radial([alpha(blue[0], 0.15), alpha(blue[0], 0.3), alpha(teal[0], 0.75)])),
    inside(form.circle(0, 0, 144), line(honeycomb, white, 2, { opacity: 0.55 })),
    line(form.circle(0, 0, 144), white, 5),
  ]),
  ui_unlock_cardslot: sprite(300, 300, [
    move(-62, 12, turn(-16, place(0, 0, 3, icons.miniCard(blue)))),
    move(62, 12, turn(16, place(0, 0, 3, icons.miniCard(purple)))),
    place(0, -4, 3.8, icons.miniCard(orange, line('M-8 0H8M0-8V8', white, 5))),
    sparkle(104, -104, 22),
    sparkle(-116, 96, 15),
  ]),
  ui_unlock_guild: sprite(300, 300, [
    path('M0-128L112-92V6Q112 92 0 134Q-112 92-112 6V-92Z', orange, { outline: 6 }),
    path('M0-104L90-75V4Q90 74 0 110Q-90 74-90 4V-75Z', indigo),
    glow(0, -4, 86, purple),
    emblem('three-friends', 0, -6, 132, snow),
    times(3, (i) => sparkle(...polar(136, 50 + 110 * i), 14)),
  ]),
  ui_icon60_gp: sprite(60, 60, emblem('gamepad', 0, 0, 52, snow, thin)),
  ui_icon60_achieve_gp: sprite(60, 60, emblem('ribbon-medal', 0, 0, 52, snow, thin)),

  ui_edge_dot: sprite(24, 24, [glow(0, 0, 12, yellow, 1), circle(0, 0, 4.5, white)]),
  ui_chase_light: sprite(40, 40, [glow(0, 0, 20, yellow, 0.9), circle(0, 0, 6, white)]),
  ...each(colors, (color, name) => ({
    [`ui_spark_${name}_glow`]: sprite(128, 128, glow(0, 0, 64, color, 1), { res: 1 }),
  })),
};
