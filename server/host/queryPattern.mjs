// A pattern of a player's query (`$regex`), read as the database will run it, so that its cost is known before it runs.
//
// The database runs a pattern in time that grows with the text alone unless it refers back to what it matched, which
// it then tries in every way the text can be split; and a quantifier inside a repeated group multiplies the states
// that it follows. So a player's pattern is of a plain form: letters, escaped signs, classes (`.`, `[…]`, `\d`, `\w`,
// `\s` and their negations), anchors, groups and alternatives, and quantifiers that repeat a letter, a class or a group
// that repeats nothing itself, a bounded number of times; and a text quoted between \Q and \E. The game sends a player's
// text with its signs escaped. Each form is one that the database reads without fault, or it is refused: a range in
// brackets runs between two signs upwards, and an escape names a class or an ASCII sign.
//
// A trigram index finds the rows of a pattern only by letters that every match holds: a run of three letters or
// digits outside of every alternative and of everything that may be left out. Its letters are the database's own:
// ASCII's, and beyond them those by which the database's pattern search narrows (learnTrigramLetters), none before
// they are learned.

import { PATTERN_LISTED_SIGNS, trigramLetters } from '../database/trigramLetters.mjs';

/** The longest pattern taken, and the most times a bound (`{n,m}`) repeats. */
export const PATTERN_BOUNDS = { length: 100, repeats: 16 };

const CLASS_ESCAPES = new Set(['d', 'D', 'w', 'W', 's', 'S']);
// What an escape may stand for beside a class: a printable sign of ASCII that is no letter or digit.
const isEscapedSign = (sign) => sign !== undefined && /^[\x20-\x2f\x3a-\x40\x5b-\x60\x7b-\x7e]$/.test(sign);
const ESCAPES_ONLY = 'A pattern escapes only the signs of ASCII, and \\d, \\w and \\s: it refers back to nothing.';

const ASCII_LETTER = /^[A-Za-z0-9]$/;
let learnedLetters = new Set();
const isTrigramLetter = (sign) => ASCII_LETTER.test(sign) || learnedLetters.has(sign);

/**
 * Learns which letters and digits beyond ASCII's the database's pattern search narrows by, of those that it lists one
 * by one: a letter past them narrows nothing.
 */
export async function learnTrigramLetters(db) {
  let candidates = '';
  for (let point = 0x80; point < PATTERN_LISTED_SIGNS; point++) {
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
    if (atom.isAnchor) throw fault('A pattern repeats no anchor.');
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
    if (sign === '.') return { runs: [], text: undefined, repeats: false };
    if (sign === '^' || sign === '$') return { runs: [], text: undefined, repeats: false, isAnchor: true };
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

  // A bracket holds signs and ranges of two signs, each escaped or not, and the classes \d, \w and \s; a ] first,
  // and a - first or last, stand for themselves. A - anywhere else, a range from a class or down to a lower sign, and a
  // [ (of [:alpha:], [=a=] or [.a.]) the database reads in ways of its own, or fails on.
  #bracket() {
    if (this.#peek() === '^') this.#next();
    for (let isFirst = true; ; isFirst = false) {
      const sign = this.#peek();
      if (sign === undefined) throw fault('A pattern closes each [ that it opens.');
      if (sign === ']' && !isFirst) break;
      if (sign === '-' && (isFirst || this.#peek(1) === ']')) this.#next();
      else this.#bracketItem();
    }
    this.#next();
    return { runs: [], text: undefined, repeats: false };
  }

  // A sign, a class or a range.
  #bracketItem() {
    const start = this.#bracketSign();
    if (this.#peek() !== '-' || this.#peek(1) === ']') return;
    this.#next();
    const end = this.#bracketSign();
    if (start === undefined || end === undefined || start.codePointAt(0) > end.codePointAt(0)) {
      throw fault('A range in a pattern runs upwards from one sign to another.');
    }
  }

  // One member of a bracket: the sign that it stands for, or nothing for a class.
  #bracketSign() {
    const sign = this.#next();
    if (sign === '[') throw fault('A pattern holds no [ inside […].');
    if (sign === '-') throw fault('A pattern holds a - in […] first, last or between the ends of a range.');
    if (sign !== '\\') return sign;
    const escaped = this.#next();
    if (CLASS_ESCAPES.has(escaped)) return undefined;
    if (!isEscapedSign(escaped)) throw fault(ESCAPES_ONLY);
    return escaped;
  }

  #escape() {
    const escaped = this.#next();
    if (CLASS_ESCAPES.has(escaped)) return { runs: [], text: undefined, repeats: false };
    // A digit refers back to a group, and other letters name what the database reads in its own ways.
    if (!isEscapedSign(escaped)) throw fault(ESCAPES_ONLY);
    return { runs: [], text: escaped, repeats: false };
  }
}

// Parse Server hands the database a pattern inside a quoted text of SQL, where it doubles a lone quote, so that each run
// of quotes reaches it as half as many; but a text between \Q and \E (or the end), with each of its signs escaped, and
// each sign of it as it stands, where the text is the whole of the pattern but its anchor. A text is quoted in that
// form alone, on one line: elsewhere, \Q and \E are letters escaped.
const LINE_END = /[\n\r\u2028\u2029]/;
function quotedText(pattern) {
  const anchor = pattern.startsWith('^') ? '^' : '';
  const end = !anchor && pattern.endsWith('$') ? '$' : '';
  const body = pattern.slice(anchor.length, pattern.length - end.length);
  if (!body.startsWith('\\Q')) return undefined;
  const text = body.slice(2).replace(/\\E$/, '');
  if (text.includes('\\E') || LINE_END.test(text)) {
    throw fault('A pattern quotes one text of one line, between \\Q and \\E or the end.');
  }
  return { text, isAnchored: Boolean(anchor || end) };
}

const asHandedOn = (pattern) => pattern.replace(/'+/g, (run) => "'".repeat(Math.ceil(run.length / 2)));

function read(pattern) {
  const quoted = quotedText(pattern);
  if (!quoted) return new Reader(asHandedOn(pattern)).read();
  return { runs: [quoted.text], text: quoted.isAnchored ? undefined : quoted.text };
}

/**
 * Reads a player's pattern, with its `$options`: `{ fault }` for one of no plain form (above), or else `{ narrows }`,
 * whether a trigram index finds its rows, by the runs of letters that every match holds (`{ letters }`), and
 * `{ literal }`, the text that it matches where it is one.
 */
export function readPattern(pattern, options = '') {
  if ([...pattern].length > PATTERN_BOUNDS.length) {
    return { fault: `A pattern holds at most ${PATTERN_BOUNDS.length} characters.` };
  }
  // With x, Parse Server hands the database the pattern without its spaces and comments, which it reads apart.
  if (options.includes('x') && /[\s#]/u.test(pattern)) return { fault: 'A pattern with the option x holds no space.' };
  try {
    const { runs, text } = read(pattern);
    const letters = runs.filter(holdsTrigram);
    return { narrows: letters.length > 0, literal: text, letters };
  } catch (error) {
    if (error instanceof PatternFault) return { fault: error.message };
    throw error;
  }
}
