// The board itself: its frame and cells, and the marks shown on it while a power is aimed.
import {
  alpha,
  around,
  blur,
  each,
  form,
  green,
  indigo,
  ink,
  line,
  linear,
  orange,
  poly,
  rect,
  rim,
  sprite,
  teal,
  turn,
  white,
  yellow,
} from '../lib/index.mjs';

const CELL = 82;
const FRAME = 588;

const cell = (color) => sprite(CELL, CELL, rect(0, 0, 78, 78, 11, color, { outline: 0 }));

const ready = (size) =>
  sprite(size, size, [
    rect(0, 0, size - 8, size - 8, 11, green[0], { opacity: 0.3 }),
    line(form.rect(0, 0, size - 8, size - 8, 11), green[0], 3.5),
  ]);

function brackets(size, color) {
  const far = size / 2 - 6;
  const near = far - size / 5;
  return around(
    4,
    line(`M${near} ${-far}H${far - 8}Q${far} ${-far} ${far} ${8 - far}V${-near}`, color, 5, { outline: 2.5 }),
  );
}

/** A glowing line around the cells, which stretches from a small picture. */
function halo(color) {
  const outline = form.rect(0, 0, 96, 96, 20);
  return sprite(144, 144, [blur(7, line(outline, color, 14)), line(outline, color, 5), line(outline, white, 1.5)], {
    slice: 64,
  });
}

export default {
  board_frame: sprite(
    FRAME + 12,
    FRAME + 24,
    [
      rect(0, 6, FRAME + 10, FRAME + 10, 24, ink, { opacity: 0.55 }),
      rect(0, 0, FRAME, FRAME, 19, [indigo[1], '#1d1750'], { outline: 5 }),
      line(form.rect(0, 0, FRAME - 3, FRAME - 3, 18), rim, 2, { opacity: 0.55 }),
    ],
    { res: 1.5 },
  ),
  board_cell_light: cell(['#43388f', '#3d3287']),
  board_cell_dark: cell(['#392f80', '#342a78']),
  tile_normal: sprite(CELL, CELL, [
    rect(0, 2, 68, 68, 10, ink, { opacity: 0.22 }),
    rect(0, -0.5, 68, 67, 10, linear(['#5448ab', '#473c9a'])),
    line('M-24-32.5H24', white, 2, { opacity: 0.16 }),
    turn(45, rect(0, 0, 13, 13, 3, white, { opacity: 0.07 })),
  ]),

  board_arrow_mark: sprite(96, 96, [
    blur(3, line(form.rect(0, 0, 78, 78, 14), yellow[1], 7)),
    line(form.rect(0, 0, 78, 78, 14), yellow[0], 4),
  ]),
  board_halo_aim: halo(teal[0]),
  board_halo_wall: halo(orange[0]),
  board_halo_drop: halo(green[0]),
  board_drop_chevron: sprite(44, 30, poly([-17, -10, 0, 0, 17, -10, 17, 0, 0, 11, -17, 0], green, { outline: 3 })),

  ...each({ '': CELL, _big: 2 * CELL }, (size, suffix) => ({
    [`HL_pwr_ready${suffix}`]: ready(size),
    [`HL_pwr_target${suffix}`]: sprite(size, size, [
      rect(0, 0, size - 14, size - 14, 10, alpha(yellow[0], 0.14)),
      brackets(size, yellow[0]),
    ]),
  })),
};
