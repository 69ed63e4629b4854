// The backend's log. It takes sentences only, never requests or replies, which carry passwords and tokens.

import { appendFileSync } from 'node:fs';

/**
 * Returns a function (level, text) that writes to the file, or to the standard error stream without one. It never
 * throws: a line that the file cannot take (a full disk) is lost, and the loss is told once, in one line, on the standard
 * error stream, until the file takes lines again.
 */
export function createLog(file) {
  let isLosingLines = false;
  return (level, text) => {
    const line = `${new Date().toISOString()} ${level}: ${text.replaceAll(/\br:\w+/g, 'r:***')}\n`;
    if (!file) return process.stderr.write(line);
    try {
      appendFileSync(file, line, { mode: 0o600 });
      isLosingLines = false;
    } catch (error) {
      if (!isLosingLines)
        process.stderr.write(`The log ${file} cannot be written (${error.code}); its lines are lost.\n`);
      isLosingLines = true;
    }
  };
}

/** Passes Parse Server's warnings and failures on, without the data it attaches to them. */
export function parseLoggerAdapter(log) {
  return {
    log(level, message, detail) {
      if (level !== 'error' && level !== 'warn') return;
      const isRefusal = typeof detail?.code === 'number' && detail.code !== Parse.Error.INTERNAL_SERVER_ERROR;
      if (isRefusal) return log('info', `Refused a request with code ${detail.code}.`);
      log(level, detail instanceof Error ? `${message} ${detail.stack}` : String(message));
    },
  };
}
