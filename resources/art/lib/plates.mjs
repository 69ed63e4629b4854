// The surfaces of the interface, each filling width x height units including its outline and shadow.
import { form } from './form.mjs';
import { line, linear, rect } from './draw.mjs';
import { alpha, darken, indigo, ink, rim, white } from './palette.mjs';

const DROP = 6;

/** The glossy raised face of buttons and title plates. */
export function plate(width, height, color, { radius = 16, pressed = false } = {}) {
  const [w, h] = [width - 8, height - 8 - DROP];
  const y = pressed ? 1 : -DROP / 2;
  const gloss = Math.min(h * 0.36, 24);
  const inset = Math.max(6, radius * 0.5);
  return [
    rect(0, DROP / 2, w + 8, h + 8, radius + 4, ink),
    rect(0, y, w, h, radius, pressed ? darken(color, 0.18) : color),
    rect(
      0,
      y - h / 2 + 4 + gloss / 2,
      w - 2 * inset,
      gloss,
      radius - 4,
      linear([alpha(white, 0.45), alpha(white, 0.2)]),
      {
        opacity: pressed ? 0.5 : 1,
      },
    ),
  ];
}

/** A popup's sheet with its bright inner line. */
export function panel(width, height, color = indigo, lineColor = rim) {
  const [w, h] = [width - 10, height - 18];
  return [
    rect(0, 4, w + 10, h + 10, 33, ink, { opacity: 0.75 }),
    rect(0, -4, w, h, 28, color, { outline: 5 }),
    line(form.rect(0, -4, w - 16, h - 16, 21), lineColor, 2.5),
  ];
}

/** A flat card inside a panel, such as a list row. */
export function card(width, height, color, radius = 16) {
  const [w, h] = [width - 6, height - 10];
  return [
    rect(0, 2, w + 6, h + 6, radius + 3, ink, { opacity: 0.6 }),
    rect(0, -2, w, h, radius, color, { outline: 3 }),
    line(form.rect(0, -2, w - 2, h - 2, radius - 1), white, 2, { opacity: 0.13 }),
  ];
}
