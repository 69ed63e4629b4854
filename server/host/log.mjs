// The backend's log, which is the operator's: it takes sentences only, never requests or replies, which carry passwords
// and tokens. Whatever a sentence quotes (and Parse Server's quote what a caller sent) is written as one line of
// printable text, bounded in length, so that no caller moves the operator's terminal or adds a line of their own.

import { appendFileSync } from 'node:fs';
import { format, inspect } from 'node:util';
import { MINUTE } from '../shared/time.mjs';

/** The most characters of one entry's text. What is cut is counted at its end. */
export const ENTRY_LENGTH = 500;

// C0 and C1 controls, DEL, and what some viewers take as a line break or as a change of the text's direction.
const UNPRINTABLE = /[\p{Cc}\u2028\u2029\u200e\u200f\u202a-\u202e\u2066-\u2069]/u;
const SESSION_TOKEN = /\br:\w+/g;

const SHORT_ESCAPES = { '\n': '\\n', '\r': '\\r', '\t': '\\t' };
const escaped = (character) => {
  if (SHORT_ESCAPES[character]) return SHORT_ESCAPES[character];
  const code = character.codePointAt(0);
  return code < 0x100 ? `\\x${code.toString(16).padStart(2, '0')}` : `\\u${code.toString(16).padStart(4, '0')}`;
};

/** The text as one entry: a line of printable characters, cut at `ENTRY_LENGTH`. Only the head of a long text is read. */
export function entryText(text) {
  const head = text.slice(0, ENTRY_LENGTH).replaceAll(SESSION_TOKEN, 'r:***');
  let shown = '';
  let taken = 0;
  for (const character of head) {
    const printed = UNPRINTABLE.test(character) ? escaped(character) : character;
    if (shown.length + printed.length > ENTRY_LENGTH) break;
    shown += printed;
    taken += character.length;
  }
  const cut = text.length - text.slice(0, ENTRY_LENGTH).length + (head.length - taken);
  return cut > 0 ? `${shown}... (${cut} more characters)` : shown;
}

/**
 * Returns a function (line) that appends a line to the file, or writes it to the standard error stream without one. It
 * never throws: a line that the file cannot take (a full disk) is lost, and the loss is told once, in one line, on the
 * standard error stream, until the file takes lines again.
 */
export function lineWriter(file) {
  let isLosingLines = false;
  return (line) => {
    if (!file) return process.stderr.write(`${line}\n`);
    try {
      appendFileSync(file, `${line}\n`, { mode: 0o600 });
      isLosingLines = false;
    } catch (error) {
      if (!isLosingLines)
        process.stderr.write(`The log ${file} cannot be written (${error.code}); its lines are lost.\n`);
      isLosingLines = true;
    }
  };
}

/** Returns a function (level, text) that writes an entry with its time and level, as `lineWriter` writes a line. */
export function createLog(file) {
  const writeLine = lineWriter(file);
  return (level, text) => {
    const entry = entryText(typeof text === 'string' ? text : inspect(text));
    writeLine(`${new Date().toISOString()} ${level}: ${entry}`);
  };
}

/**
 * Sends what the process's libraries print, on either stream, and an uncaught error, which ends the process, to the
 * log instead. Parse Server's PostgreSQL adapter, for one, prints a failure on the standard output. What the program
 * itself tells its caller goes out by `print`.
 */
export function logLibraryPrints(log) {
  console.error = (...values) => log('error', format(...values));
  console.warn = (...values) => log('warn', format(...values));
  console.log = console.info = console.debug = (...values) => log('info', format(...values));
  // Before Parse Server's own handler, which would print the error as it is.
  process.prependListener('uncaughtException', (error) => {
    log('error', `Uncaught: ${error instanceof Error ? error.stack : inspect(error)}`);
    process.exit(1);
  });
}

/** Writes a line of the program's own output, which no library's print reaches, on the standard output. */
export const print = (text) => process.stdout.write(`${text}\n`);

// A refusal's code, which Parse Server's logger is handed as the detail itself, or as its `error` (the refusal of an
// outside identity's proof, at a login or a link).
const isRefusalCode = (code) => typeof code === 'number' && code !== Parse.Error.INTERNAL_SERVER_ERROR;

/**
 * Passes Parse Server's warnings and failures on, without the data it attaches to them. Its refusals of what a caller
 * asked are no failures: they are counted where they are answered (`refusalTally`).
 */
export function parseLoggerAdapter(log) {
  return {
    log(level, message, detail) {
      if (level !== 'error' && level !== 'warn') return;
      if (isRefusalCode(detail?.code) || isRefusalCode(detail?.error?.code)) return;
      log(level, detail instanceof Error ? `${message} ${detail.stack}` : String(message));
    },
  };
}

/**
 * Has Parse Server's refusals of what only the master key may do, and of what a class's permissions do not allow,
 * answer as its others do, with their code, and log nothing, where Parse Server logs each as an error in its own words:
 * a caller who asks for them again and again would fill the log with errors. Some of Parse Server's modules take their
 * own copies of these as they load, so this comes before Parse Server loads.
 */
export function quietRefusals(errors) {
  const answered = (config, sanitized, detail) => (config?.enableSanitizedErrorResponse !== false ? sanitized : detail);
  errors.createSanitizedError = (code, detail, config, sanitized = 'Permission denied') =>
    new Parse.Error(code, answered(config, sanitized, detail));
  errors.createSanitizedHttpError = (status, detail, config) =>
    Object.assign(new Error(answered(config, 'Permission denied', detail)), { status });
}

/**
 * How the refusals are told: every `every`, one line for each caller refused in the while; past `callers` callers in
 * one while, the others are told together in one more.
 */
export const REFUSALS_TOLD = { every: MINUTE, callers: 1_000 };
const OTHER_CALLERS = 'other addresses';

/**
 * Returns `{ count(caller, status, code), stop() }`: counts each refusal by its caller and its kind (its status and
 * code), and writes to `log`, every `every`, one info line for each caller refused meanwhile with its counts by kind,
 * never one for each refusal, which a caller within its limits could send hundreds of a second. `stop` writes what
 * is counted since the last lines, with how long it counted, and stops.
 */
export function refusalTally(log, { every, callers } = REFUSALS_TOLD) {
  let counts = new Map();
  let since = Date.now();
  // Tells what was counted in the while that ends now, which lasted `lasted` ms.
  const tell = (lasted) => {
    const told = counts;
    counts = new Map();
    since = Date.now();
    const seconds = Number((lasted / 1000).toPrecision(2));
    for (const [caller, kinds] of told) {
      const total = [...kinds.values()].reduce((sum, count) => sum + count, 0);
      const byKind = [...kinds].map(([kind, count]) => `${count} × ${kind}`).join(', ');
      log('info', `Refused ${total} request${total === 1 ? '' : 's'} of ${caller} in ${seconds} s: ${byKind}.`);
    }
  };
  const timer = setInterval(() => tell(every), every).unref();
  return {
    count(caller, status, code) {
      const key = counts.has(caller) || counts.size < callers ? caller : OTHER_CALLERS;
      const kinds = counts.get(key) ?? new Map();
      const kind = `${status} code ${code}`;
      kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
      counts.set(key, kinds);
    },
    stop() {
      clearInterval(timer);
      tell(Date.now() - since);
    },
  };
}
