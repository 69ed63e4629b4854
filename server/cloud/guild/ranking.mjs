// What the game asks about the running week: its ids, its dates, and where a guild stands.

import { shownGuilds } from '../../database/guildView.mjs';
import { after, encodeDate } from '../../shared/time.mjs';
import { defineFunction, textParam } from '../calls.mjs';
import { defineGuildFunction } from './players.mjs';
import { RULES } from './rules.mjs';
import { rankedWeek, standings } from './week.mjs';

const PAGE_SIZE = 10;

const weekIds = ({ week }) => ({ weekId: week.id, lastWeekId: week.lastId, lastTwoWeekId: week.lastTwoId });

function weekDates({ week }) {
  return { grace: after(week.start, RULES.gracePeriod), monday: week.start, sunday: after(week.end, -1000) };
}

function encodeGuild(row, Rank) {
  const columns = Object.entries(row).filter(([name]) => !name.startsWith('_'));
  return { ...Object.fromEntries(columns), LastActiveDate: encodeDate(row.LastActiveDate), Rank };
}

async function pageAroundGuild({ tx, week, user }, params) {
  const ids = (await standings(tx, week.id)).map(({ guildId }) => guildId);
  const place = ids.indexOf(textParam(params, 'GuildId'));
  if (place < 0) return [];
  const first = Math.max(Math.min(place - PAGE_SIZE / 2, ids.length - PAGE_SIZE), 0);
  const rows = await tx.all('Guild', { objectId: ids.slice(first, first + PAGE_SIZE) });
  const shown = await shownGuilds(tx, rows, user);
  const page = shown.map((row) => encodeGuild(row, ids.indexOf(row.objectId) + 1));
  return page.sort((a, b) => a.Rank - b.Rank);
}

export function registerRanking({ db }) {
  // The week called "last" has its ranking by then.
  const forAnyone = { caller: 'anyone', pace: 'own' };
  defineFunction(db, 'serverweekids', forAnyone, async () => JSON.stringify(weekIds(await rankedWeek(db))));
  defineFunction(db, 'servergracedate', forAnyone, async () => JSON.stringify(weekDates(await rankedWeek(db))));
  defineGuildFunction(db, 'queryMyGuildRanking', { pace: 'own' }, pageAroundGuild);
}
