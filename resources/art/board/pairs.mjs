// The colours that tell one pair of portals from another, on the board and on its walls.
import { blue, green, orange, pink, purple } from '../lib/index.mjs';

export const PAIR_COLORS = [blue, orange, green, pink, purple];
