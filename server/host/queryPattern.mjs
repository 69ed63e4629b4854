// A pattern of a player's query (`$regex`), read as the database will run it, so that its cost is known before it runs.
//
// The database runs a pattern in time that grows with the text alone unless it refers back to what it matched, which
// it then tries in every way the text can be split; and a quantifier inside a repeated group multiplies the states
// that it follows. So a player's pattern is of a plain form: letters, escaped signs, classes (`.`, `[…]`, `\d`, `\w`,
// `\s` and their negations), anchors, groups and alternatives, and quantifiers that repeat a letter, a class or a group
// that repeats nothing itself, a bounded number of times; and a text quoted between \Q and \E. The game sends a player's
// text with its signs escaped.
//
// A trigram index finds the rows of a pattern only by letters that every match holds: a run of three letters or
// digits outside of every alternative and of everything that may be left out. Its letters are the database's own:
// ASCII's, and beyond them those that the database classes so (learnTrigramLetters), none before they are learned.

import { trigramLetters } from '../database/trigramLetters.mjs';

/** The longest pattern taken, and the most times a bound (`{n,m}`) repeats. */
export const PATTERN_BOUNDS = { length: 100, repeats: 16 };

const CLASS_ESCAPES = new Set(['d', 'D', 'w', 'W', 's', 'S']);
const isAlphanumeric = (sign) => /^[\p{L}\p{N}]$/u.test(sign);

const ASCII_LETTER = /^[A-Za-z0-9]$/;
let learnedLetters = new Set();
const isTrigramLetter = (sign) => ASCII_LETTER.test(sign) || learnedLetters.has(sign);

/**
 * Learns which letters and digits beyond ASCII's the database's trigrams take, of Unicode's in its basic plane: a
 * letter of the other planes narrows nothing.
 */
export async function learnTrigramLetters(db) {
  let candidates = '';
  for (let point = 0x80; point <= 0xffff; point++) {
    const sign = String.fromCharCode(point);
    if (/^[\p{L}\p{Nd}\p{Nl}]$/u.test(sign)) candidates += sign;
  }
  learnedLetters = new Set(await trigramLetters(db, candidates));
}

/** Whether a text holds a run of three letters or digits that a trigram index narrows by. */
export function holdsTrigram(text) {
  let run = 0;
  for (const sign of text) {
    run = isTrigramLetter(sign) ? run + 1 : 0;
    if (run === 3) return true;
  }
  return false;
}

class PatternFault extends Error {}
const fault = (message) => new PatternFault(message);

// A recursive descent over the pattern. Each read part gives the runs of letters that every match of it holds
// (`runs`), and, where it is plain letters throughout, the text that it matches (`text`); and whether it repeats
// anything (`repeats`).
class Reader {
  #pattern;
  #at = 0;

  constructor(pattern) {
    this.#pattern = [...pattern];
  }

  read() {
    const whole = this.#alternatives();
    if (this.#at < this.#pattern.length) throw fault('A pattern closes no group that it did not open.');
    return whole;
  }

  #peek(offset = 0) {
    return this.#pattern[this.#at + offset];
  }

  #next() {
    return this.#pattern[this.#at++];
  }

  #alternatives() {
    const branches = [this.#sequence()];
    while (this.#peek() === '|') {
      this.#next();
      branches.push(this.#sequence());
    }
    if (branches.length === 1) return branches[0];
    // A match holds the letters of one branch, not of all: none are sure.
    return { runs: [], text: undefined, repeats: branches.some(({ repeats }) => repeats) };
  }

  #sequence() {
    const runs = [];
    let run = '';
    let text = '';
    let repeats = false;
    const endRun = () => {
      if (run) runs.push(run);
      run = '';
    };
    while (this.#peek() !== undefined && this.#peek() !== '|' && this.#peek() !== ')') {
      const piece = this.#piece();
      repeats ||= piece.repeats;
      if (piece.text !== undefined) {
        run += piece.text;
        text = text === undefined ? undefined : text + piece.text;
        continue;
      }
      text = undefined;
      endRun();
      runs.push(...piece.runs);
    }
    endRun();
    return { runs, text, repeats };
  }

  #piece() {
    const atom = this.#atom();
    const bound = this.#quantifier();
    if (!bound) return atom;
    if (atom.repeats) throw fault('A pattern repeats nothing that repeats itself.');
    if (['*', '+', '?', '{'].includes(this.#peek())) throw fault('A pattern repeats nothing that repeats itself.');
    // What may be left out holds no sure letters; what is repeated holds its own, but not beside its neighbours.
    return { runs: bound.least > 0 ? atom.runs.concat(atom.text ? [atom.text] : []) : [], repeats: true };
  }

  #quantifier() {
    const sign = this.#peek();
    let bound;
    if (sign === '*') bound = { least: 0 };
    else if (sign === '+') bound = { least: 1 };
    else if (sign === '?') bound = { least: 0 };
    else if (sign === '{') return this.#bound();
    else return undefined;
    this.#next();
    if (this.#peek() === '?') this.#next(); // the lazy form costs the same
    return bound;
  }

  #bound() {
    const rest = this.#pattern.slice(this.#at).join('');
    const found = /^\{(\d{1,3})(,(\d{0,3}))?\}\??/.exec(rest);
    if (!found) throw fault('A pattern bounds a repeat as {n}, {n,} or {n,m}.');
    const least = Number(found[1]);
    const most = found[2] === undefined ? least : found[3] === '' ? Infinity : Number(found[3]);
    if (least > PATTERN_BOUNDS.repeats || (most !== Infinity && most > PATTERN_BOUNDS.repeats) || most < least) {
      throw fault(`A pattern repeats at most ${PATTERN_BOUNDS.repeats} times by a bound.`);
    }
    this.#at += [...found[0]].length;
    return { least };
  }

  #atom() {
    const sign = this.#next();
    if (sign === '(') return this.#group();
    if (sign === '[') return this.#bracket();
    if (sign === '\\') return this.#escape();
    if (sign === '.' || sign === '^' || sign === '$') return { runs: [], text: undefined, repeats: false };
    if (['*', '+', '?', '{'].includes(sign)) throw fault('A pattern repeats nothing that repeats itself.');
    return { runs: [], text: sign, repeats: false };
  }

  #group() {
    if (this.#peek() === '?') {
      if (this.#peek(1) !== ':') throw fault('A pattern groups only as (…) or (?:…).');
      this.#at += 2;
    }
    const inner = this.#alternatives();
    if (this.#next() !== ')') throw fault('A pattern closes each group that it opens.');
    return inner;
  }

  #bracket() {
    if (this.#peek() === '^') this.#next();
    if (this.#peek() === ']') this.#next();
    for (;;) {
      const sign = this.#next();
      if (sign === undefined) throw fault('A pattern closes each [ that it opens.');
      if (sign === ']') return { runs: [], text: undefined, repeats: false };
      if (sign === '[') throw fault('A pattern holds no [ inside […].');
      if (sign === '\\') {
        const escaped = this.#next();
        if (escaped === undefined || (isAlphanumeric(escaped) && !CLASS_ESCAPES.has(escaped))) {
          throw fault('A pattern escapes only signs, and \\d, \\w and \\s.');
        }
      }
    }
  }

  // Parse Server takes the text between \Q and \E (or the end) as it stands, as its own clients quote a text.
  #quoted() {
    let text = '';
    while (this.#peek() !== undefined && !(this.#peek() === '\\' && this.#peek(1) === 'E')) text += this.#next();
    if (this.#peek() !== undefined) this.#at += 2;
    return { runs: [], text, repeats: false };
  }

  #escape() {
    const escaped = this.#next();
    if (escaped !== undefined && CLASS_ESCAPES.has(escaped)) return { runs: [], text: undefined, repeats: false };
    if (escaped === 'Q') return this.#quoted();
    // A digit refers back to a group, and other letters name what the database reads in its own ways.
    if (escaped === undefined || isAlphanumeric(escaped)) {
      throw fault('A pattern escapes only signs, and \\d, \\w and \\s: it refers back to nothing.');
    }
    return { runs: [], text: escaped, repeats: false };
  }
}

/**
 * Reads a player's pattern, with its `$options`: `{ fault }` for one of no plain form (above), or else `{ narrows }`,
 * whether a trigram index finds its rows, and `{ literal }`, the text that it matches where it is one.
 */
export function readPattern(pattern, options = '') {
  if ([...pattern].length > PATTERN_BOUNDS.length) {
    return { fault: `A pattern holds at most ${PATTERN_BOUNDS.length} characters.` };
  }
  // With x, Parse Server hands the database the pattern without its spaces and comments, which it reads apart.
  if (options.includes('x') && /[\s#]/u.test(pattern)) return { fault: 'A pattern with the option x holds no space.' };
  try {
    const { runs, text } = new Reader(pattern).read();
    return { narrows: runs.some(holdsTrigram), literal: text };
  } catch (error) {
    if (error instanceof PatternFault) return { fault: error.message };
    throw error;
  }
}
