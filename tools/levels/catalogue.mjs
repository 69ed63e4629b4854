// Turns the plans in resources/LevelData into the rows of the server's level classes. The same plans always give the
// same rows.

import { ZONES } from '../../resources/LevelData/campaign.mjs';
import { EVENTS } from '../../resources/LevelData/events.mjs';
import { COLOR_WORLD, DAILY_WORLD } from '../../resources/LevelData/side-worlds.mjs';
import { campaignLevel } from './campaign.mjs';
import { colorLevel, dailyLevel, eventLevel, eventRecord } from './side-worlds.mjs';

const DIFFICULTIES = ['NORMAL', 'HARD', 'EXTREME'];

const zoneName = (number) => `ZONE_${number}`;
const levelCount = (zone, difficulty) => (zone.par[difficulty] ? zone.levels : 0);

function zoneSummary(zone, number) {
  const counts = DIFFICULTIES.map((difficulty) => [difficulty, levelCount(zone, difficulty)]);
  return { ZoneName: zoneName(number), ...Object.fromEntries(counts) };
}

function zoneRows(zone, number) {
  return DIFFICULTIES.flatMap((difficulty, rank) =>
    Array.from({ length: levelCount(zone, difficulty) }, (_, index) => ({
      DifficultyIndex: rank,
      LevelIndex: index,
      Data: JSON.stringify(
        campaignLevel(zone, { name: `${zoneName(number)}/${difficulty}/${index + 1}`, difficulty, rank, index }),
      ),
    })),
  );
}

function dailyRow(band) {
  const [MinPlayerLevel, MaxPlayerLevel] = band.playerLevels;
  return { MinPlayerLevel, MaxPlayerLevel, Data: JSON.stringify(dailyLevel(band)) };
}

const eventLevelRows = (event) =>
  event.levels.map((_, index) => ({
    EventId: event.id,
    LevelIndex: index,
    Data: JSON.stringify(eventLevel(event, index)),
  }));

/** The rows of each server class, by class name. */
export function buildCatalogue() {
  return {
    ZoneData: ZONES.map(zoneSummary),
    ...Object.fromEntries(ZONES.map((zone, number) => [zoneName(number), zoneRows(zone, number)])),
    ZONE_DAILY: DAILY_WORLD.map(dailyRow),
    ZONE_COLOR: [{ Data: JSON.stringify(colorLevel(COLOR_WORLD)) }],
    EventData: EVENTS.map((event) => ({ EventId: event.id, Data: JSON.stringify(eventRecord(event)) })),
    ZONE_EVENT: EVENTS.flatMap(eventLevelRows),
  };
}
