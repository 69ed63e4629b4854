// Chance that depends on a level's name alone, so that editing one plan leaves the other levels as they were.

import { createHash } from 'node:crypto';

export function diceFor(name) {
  let rolls = 0;
  const below = (limit) => createHash('sha256').update(`${name}#${rolls++}`).digest().readUInt32BE(0) % limit;
  return {
    between: (lowest, highest) => lowest + below(highest - lowest + 1),
    /** Up to `count` different entries of the list. */
    some(list, count) {
      const left = [...list];
      return Array.from({ length: Math.min(count, list.length) }, () => left.splice(below(left.length), 1)[0]);
    },
  };
}
