// Pictures of the friends popup and the mailbox.
import {
  blue,
  circle,
  emblem,
  glow,
  green,
  icons,
  line,
  move,
  orange,
  place,
  poly,
  purple,
  rect,
  red,
  shadow,
  snow,
  sparkle,
  sprite,
  turn,
  white,
} from '../lib/index.mjs';

const envelope = [rect(0, 0, 120, 84, 12, snow), line('M-54 -34 L0 8 L54 -34', purple[1], 5), circle(0, 8, 13, red)];

export default {
  ui_give_spirit: sprite(56, 56, [
    place(-2, 0, 0.85, icons.spirit()),
    move(16, 14, poly([-8, -9, 9, 0, -8, 9], green, { outline: 3 })),
  ]),
  ui_give_spirit_done: sprite(56, 56, line('M-15 1 L-4 12 L16 -11', green[0], 8, { outline: 4 })),
  social_letter: sprite(180, 150, [
    glow(0, 0, 74, purple),
    shadow(0, 58, 56),
    turn(-8, envelope),
    sparkle(64, -48, 13, orange),
    sparkle(-70, 30, 9, blue),
  ]),
  social_notice: sprite(80, 80, [circle(0, 0, 34, orange), emblem('megaphone', 0, 0, 44, white)]),
};
