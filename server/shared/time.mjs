// Durations in milliseconds, and dates as the Parse protocol writes them.

export const MINUTE = 60_000;
export const HOUR = 60 * MINUTE;
export const DAY = 24 * HOUR;

export const after = (date, duration) => new Date(date.getTime() + duration);
export const startOfDay = (date) => new Date(Math.floor(date.getTime() / DAY) * DAY);
export const encodeDate = (date) => ({ __type: 'Date', iso: date.toISOString() });
export const decodeDate = (encoded) => new Date(encoded.iso);

/**
 * Whether a date as the protocol writes it is one of the calendar, from the year 1, which the database reads as it
 * stands: no 30th of February, no 25th hour, whose reading JavaScript rolls on into the next month or day.
 */
export function isCalendarDate(iso) {
  const date = new Date(iso);
  return (
    !iso.startsWith('0000') && !Number.isNaN(date.getTime()) && date.toISOString().slice(0, 19) === iso.slice(0, 19)
  );
}
