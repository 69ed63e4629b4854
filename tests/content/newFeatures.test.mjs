import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { ZONES } from '../../resources/LevelData/campaign.mjs';

// The picture that the step which brings in each board feature shows beside its words.
const PICTURE_OF = {
  bouncingStones: 'BOUNCING_STONE',
  portals: 'PORTAL_TILE',
  wallPortals: 'PORTAL_WALL',
  jumpers: 'JUMP_TILE',
  mimics: 'MIMIC_TILE',
  dynamite: 'DYNAMITE_STONE',
  hoverArrows: 'HOVER_ARROW',
};

const read = (file) => JSON.parse(readFileSync(new URL(`../../resources/${file}`, import.meta.url), 'utf8'));
const LANGUAGES = ['EN', 'JA', 'KO', 'ZH_CN', 'ZH_TW'];

test('each board feature is explained, with its picture and in every language, in the level that brings it in', () => {
  const sets = read('Tutorials/Levels.json').sets;
  const sheets = LANGUAGES.map((language) => [language, read(`Languages/${language}/Tutorial.json`)]);
  let introduced = 0;
  ZONES.forEach((zone, index) => {
    for (const [number, { feature }] of Object.entries(zone.introduces ?? {})) {
      if (feature === undefined) continue;
      introduced += 1;
      const where = `${feature} in zone ${index}, level ${number}`;
      const set = sets.find((each) => each.zone === `ZONE_${index}` && each.levelIndex === Number(number) - 1);
      const step = set?.player?.find((event) => event.type === 'SHOW_NEW_TILE_INFO');
      assert.ok(step, `${where} has no step that explains it`);
      assert.equal(step.newTileType, PICTURE_OF[feature], `${where} is shown with another picture`);
      for (const [language, sheet] of sheets) assert.ok(sheet[step.msg], `${where} has no words in ${language}`);
    }
  });
  assert.ok(introduced >= Object.keys(PICTURE_OF).length);
});
