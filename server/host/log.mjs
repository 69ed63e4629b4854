// The backend's log. It takes sentences only, never requests or replies, which carry passwords and tokens.

import { appendFileSync } from 'node:fs';

/** Returns a function (level, text) that writes to the file, or to the standard error stream without one. */
export function createLog(file) {
  return (level, text) => {
    const line = `${new Date().toISOString()} ${level}: ${text.replaceAll(/\br:\w+/g, 'r:***')}\n`;
    if (file) appendFileSync(file, line, { mode: 0o600 });
    else process.stderr.write(line);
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
