import assert from 'node:assert/strict';
import { test } from 'node:test';
import { seeded } from '../../resources/art/lib/index.mjs';
import { roadOf, scatter } from '../../resources/art/maps/grounds.mjs';
import { ZONES } from '../../resources/art/world/scenery.mjs';

// The alien that marks the open level is round and stands with its middle this far above the level's button.
const ALIEN = { rise: 64, radius: 44 };

test("no prop of a level map stands where the open level's alien does", () => {
  for (const zone of ZONES) {
    const road = roadOf(zone);
    const spots = scatter(road, seeded(zone));
    assert.ok(spots.length > 40, `zone ${zone} has its props`);
    for (const [x, y] of road.slice(1)) {
      for (const spot of spots) {
        const apart = Math.hypot(spot.x - x, spot.y - (y - ALIEN.rise));
        assert.ok(apart >= spot.room + ALIEN.radius, `zone ${zone}: a prop at ${spot.x}, ${spot.y} hides the alien`);
      }
    }
  }
});
