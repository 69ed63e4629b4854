// The event world: tickets for won levels, and the reward boxes they open. The game credits a box itself.

import { access } from '../database/Database.mjs';
import { DAY, after, decodeDate } from '../shared/time.mjs';
import { countParam, definePlayerFunction, payloadOf, refusal, textParam } from './calls.mjs';

// A game that is open learns of an event's end only at its next start.
const LATE_CALLS_ACCEPTED_FOR = DAY;

async function requireOpenEvent(tx, payload) {
  const { IsEventRunning, EventId, EventStartDate, EventEndDate } = await tx.config();
  const now = await tx.now();
  const isOpen =
    IsEventRunning &&
    EventId === textParam(payload, 'EventId') &&
    now >= decodeDate(EventStartDate) &&
    now < after(decodeDate(EventEndDate), LATE_CALLS_ACCEPTED_FOR);
  if (!isOpen) throw refusal('ERR_NO_EVENT');
  return EventId;
}

const including = (list, value) => (list.includes(value) ? list : [...list, value]);

async function recordWin(tx, user, payload) {
  const EventId = await requireOpenEvent(tx, payload);
  const LevelIndex = countParam(payload, 'LevelIndex');
  const level = await tx.first('ZONE_EVENT', { EventId, LevelIndex });
  if (!level) throw refusal('ERR_NO_LEVEL');
  const tickets = Math.min(countParam(payload, 'TicketCount'), JSON.parse(level.Data).m_ticketPoint ?? 0);

  const row = await tx.lockedOrNew(
    'EventTicket',
    { UserId: user.id, EventId },
    { TicketPoint: 0, RewardLevel: 0, CompletedLevelList: [], SpeedBonusList: [], ...access([user.id]) },
  );
  await tx.update('EventTicket', row.objectId, {
    TicketPoint: row.TicketPoint + tickets,
    CompletedLevelList: including(row.CompletedLevelList, LevelIndex),
    SpeedBonusList: payload.IsCompleted === 1 ? including(row.SpeedBonusList, LevelIndex) : row.SpeedBonusList,
  });
}

async function claimBox(tx, user, payload) {
  const EventId = await requireOpenEvent(tx, payload);
  const event = await tx.first('EventData', { EventId });
  const row = await tx.first('EventTicket', { UserId: user.id, EventId });
  if (!event || !row) throw refusal('ERR_NO_REWARDS');

  const prices = JSON.parse(event.Data).m_ticketReqList;
  const needed = prices.slice(0, row.RewardLevel + 1).reduce((sum, price) => sum + price, 0);
  const { RewardLevel } = row;
  const opens = RewardLevel < prices.length && row.TicketPoint >= needed;
  if (!opens || !(await tx.claim('EventTicket', row.objectId, { RewardLevel }, { RewardLevel: RewardLevel + 1 }))) {
    throw refusal('ERR_NO_REWARDS');
  }
}

export function registerEvents({ db, settings }) {
  for (const [name, handler] of Object.entries({ sendEventTicket: recordWin, claimEventReward: claimBox })) {
    definePlayerFunction(db, name, { pace: 'own' }, (user, params) => {
      const payload = payloadOf(params, settings);
      return db.transaction((tx) => handler(tx, user, payload));
    });
  }
}
