// Durations in milliseconds, and dates as the Parse protocol writes them.

export const MINUTE = 60_000;
export const HOUR = 60 * MINUTE;
export const DAY = 24 * HOUR;

export const after = (date, duration) => new Date(date.getTime() + duration);
export const startOfDay = (date) => new Date(Math.floor(date.getTime() / DAY) * DAY);
export const encodeDate = (date) => ({ __type: 'Date', iso: date.toISOString() });
export const decodeDate = (encoded) => new Date(encoded.iso);
