// The event world: tickets for won levels. The reward boxes that they open are taken by the save of the record that
// credits them (database/listedClaims.mjs).

import { access } from '../database/Database.mjs';
import { openEventId } from '../database/listedClaims.mjs';
import { countParam, definePlayerFunction, payloadOf, refusal, textParam } from './calls.mjs';

async function requireOpenEvent(tx, payload) {
  const EventId = await openEventId(tx);
  if (!EventId || EventId !== textParam(payload, 'EventId')) throw refusal('ERR_NO_EVENT');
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

export function registerEvents({ db, settings }) {
  definePlayerFunction(db, 'sendEventTicket', { pace: 'own' }, (user, params) => {
    const payload = payloadOf(params, settings);
    return db.transaction((tx) => recordWin(tx, user, payload));
  });
}
