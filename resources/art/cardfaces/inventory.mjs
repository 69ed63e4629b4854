// The frames and lights of the card inventory and the gallery.
import {
  alpha,
  blur,
  form,
  glow,
  green,
  indigo,
  line,
  ngon,
  orange,
  rect,
  rim,
  slate,
  sprite,
  well,
  white,
  yellow,
} from '../lib/index.mjs';

/** A lit outline that is stretched around an equipped card. */
const halo = (color) =>
  sprite(96, 96, [blur(3, line(form.rect(0, 0, 76, 76, 18), color, 9)), line(form.rect(0, 0, 76, 76, 18), color, 5)], {
    slice: 36,
  });

export default {
  card_inuse: halo(green[0]),
  card_inuse_legen: halo(yellow[0]),
  card_inuse_b: halo(green[0]),
  card_inuse_b_legen: halo(yellow[0]),
  card_empty: sprite(148, 296, [
    rect(0, 0, 136, 276, 16, alpha(well, 0.7)),
    line(form.rect(0, 0, 136, 276, 16), rim, 3, { dash: '12 10' }),
  ]),
  ui_rune_empty: sprite(96, 96, [ngon(0, 0, 40, 7, slate), ngon(0, 0, 29, 7, well)]),
  gallery_frame: sprite(140, 144, [
    rect(0, 0, 128, 132, 20, indigo),
    rect(0, 0, 112, 116, 13, well),
    glow(0, 0, 56, rim, 0.6),
  ]),
  gallery_frame_legend: sprite(140, 144, [
    rect(0, 0, 128, 132, 20, [yellow[0], orange[1]]),
    rect(0, 0, 112, 116, 13, well, { outline: 2 }),
    glow(0, 0, 56, orange, 0.5),
    line(form.rect(0, 0, 122, 126, 17), white, 1.5, { opacity: 0.4 }),
  ]),
};
