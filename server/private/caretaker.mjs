// What an operator would see to, done at each start of a private backend, which has none.

import { DAY, after, decodeDate, encodeDate, startOfDay } from '../shared/time.mjs';

const EVENT_LENGTH = 14 * DAY;
const WELCOME_GIFT = { $type: 'ShopItem', Value: 30, ItemType: 0, Tag: -1 };

/** Starts the next event when the last one is over. An event that was switched off stays off. */
export function keepAnEventRunning(db) {
  return db.transaction(async (tx) => {
    const { IsEventRunning, EventId, EventEndDate } = await tx.config();
    const now = await tx.now();
    if (EventId && (!IsEventRunning || now < decodeDate(EventEndDate))) return;

    const ids = (await tx.all('EventData')).map((row) => row.EventId).sort();
    const next = ids[(ids.indexOf(EventId) + 1) % ids.length];
    await tx.remove('EventTicket', { EventId: next }); // a returning event has its boxes to win again
    await tx.configure({
      IsEventRunning: true,
      EventId: next,
      EventStartDate: encodeDate(startOfDay(now)),
      EventEndDate: encodeDate(after(startOfDay(now), EVENT_LENGTH)),
    });
  });
}

export async function welcomePlayers(db) {
  if (await db.first('NoticeRequest')) return;
  const now = await db.now();
  await db.insert('NoticeRequest', {
    Title: 'Welcome aboard!',
    ShortMessage: 'A little something for the journey.',
    Message: 'The robots are restless, and the galaxy is glad you came. Here are some gems to get you going!',
    Item: JSON.stringify(WELCOME_GIFT),
    AvailableDate: startOfDay(now),
    ExpiryDate: after(now, 3650 * DAY),
  });
}
