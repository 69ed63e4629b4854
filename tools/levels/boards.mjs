// What lies on a level's board and falls onto it: tiles, walls and features.

const TILE_TYPE = {
  TILE: 0,
  OBSTACLE: 2,
  DIRECTION: 3,
  POTION: 4,
  CRYSTAL: 5,
  WEAPON: 6,
  SMALL_SPARK: 10,
  BIG_SPARK: 11,
  SMALL_GOLD: 14,
  MEDIUM_GOLD: 15,
  BIG_GOLD: 16,
  ALIEN: 17,
};
const BOARD_SIZE = 7;
const SIDES = ['up', 'right', 'down', 'left'];

const tile = (TileType, Tag = -1, TagBool = false) => ({ TileType, Tag, TagBool });

// One character stands for each tile, in board pictures and in drop sets.
const LEGEND = {
  '.': tile(TILE_TYPE.TILE),
  A: tile(TILE_TYPE.ALIEN),
  '#': tile(TILE_TYPE.OBSTACLE, 0),
  B: tile(TILE_TYPE.OBSTACLE, 1), // bouncing stone
  D: tile(TILE_TYPE.OBSTACLE, 2), // dynamite
  '^': tile(TILE_TYPE.DIRECTION, 0),
  '>': tile(TILE_TYPE.DIRECTION, 1),
  v: tile(TILE_TYPE.DIRECTION, 2),
  '<': tile(TILE_TYPE.DIRECTION, 3),
  '+': tile(TILE_TYPE.DIRECTION), // an arrow pointing any way
  H: tile(TILE_TYPE.DIRECTION, -1, true), // hover arrow
  p: tile(TILE_TYPE.POTION),
  c: tile(TILE_TYPE.CRYSTAL),
  w: tile(TILE_TYPE.WEAPON),
  s: tile(TILE_TYPE.SMALL_SPARK),
  S: tile(TILE_TYPE.BIG_SPARK),
  $: tile(TILE_TYPE.SMALL_GOLD),
  g: tile(TILE_TYPE.MEDIUM_GOLD),
  G: tile(TILE_TYPE.BIG_GOLD),
};

// The mix fills a whole board; the treasure is what broken stones leave behind.
const FLOOR_MIX = { '.': 22, '+': 7, w: 6, '#': 5, p: 4, c: 3, $: 2 };
const STONE_TREASURE = { s: 4, g: 2, p: 2, c: 1, w: 1, G: 1 };

// A feature adds tiles to the mix in place of floor, or asks the board to keep some pieces in play.
const FEATURES = {
  bouncingStones: { tiles: { B: 3 } },
  dynamite: { tiles: { D: 3 } },
  hoverArrows: { tiles: { H: 3 } },
  portals: { flag: 1, fields: { m_boardPortalPairs: 2 } },
  wallPortals: { flag: 2, fields: { m_wallPortalPairs: 2 } },
  jumpers: { flag: 4, fields: { m_tileJumperPairs: 1 } },
  mimics: { flag: 8, fields: { m_tileMimicCount: 2 } },
};

function lookUp(table, key, kind) {
  if (!Object.hasOwn(table, key))
    throw new Error(`There is no ${kind} "${key}"; choose from ${Object.keys(table).join(' ')}`);
  return table[key];
}

const tileOf = (symbol) => lookUp(LEGEND, symbol, 'tile');

function dropSet(counts, isFixed = false) {
  const line = ([symbol, count]) => {
    const { TileType, Tag, TagBool } = tileOf(symbol);
    return { m_type: TileType, m_count: count, m_tag: Tag, m_tagBool: TagBool };
  };
  return { m_isFixedDropset: isFixed, m_dropList: counts.map(line) };
}

function waveDrops(waveCount, refill) {
  const perWave = (value) => Array(waveCount).fill(value);
  return {
    m_dropsetList: perWave(refill),
    m_specialDropsetList: perWave({}),
    m_obstacleDropsetList: perWave(dropSet(Object.entries(STONE_TREASURE))),
    m_specialObstacleDropsetList: perWave({}),
  };
}

/** A board drawn anew for every game, with the named features. */
export function randomBoard(featureNames, waveCount, dice) {
  const features = featureNames.map((name) => lookUp(FEATURES, name, 'feature'));
  const mix = { ...FLOOR_MIX };
  for (const [symbol, count] of features.flatMap((feature) => Object.entries(feature.tiles ?? {}))) {
    mix[symbol] = count;
    mix['.'] -= count;
  }
  const tiles = dropSet(Object.entries(mix));
  return {
    m_initialDropset: tiles,
    ...waveDrops(waveCount, tiles),
    // The number of walls that bounce the alien back by 1, 2, 3 and 4 tiles.
    m_wallInfoList: [dice.between(1, 2), dice.between(2, 3), dice.between(1, 3), dice.between(0, 2)],
    m_boardFeature: features.reduce((flags, feature) => flags | (feature.flag ?? 0), 0),
    ...Object.assign({}, ...features.map((feature) => feature.fields)),
  };
}

/** The symbols of a picture, bottom row first. */
function cellsOf(picture) {
  const rows = picture
    .trim()
    .split('\n')
    .map((row) => row.trim().split(/\s+/));
  if (rows.length !== BOARD_SIZE || rows.some((row) => row.length !== BOARD_SIZE)) {
    throw new Error(`A board picture has ${BOARD_SIZE} rows of ${BOARD_SIZE} symbols:${picture}`);
  }
  return rows.reverse().flat();
}

/** Where the digit of a robot stands in a picture, if it does. */
export function findRobotCell(picture, tag) {
  const cell = cellsOf(picture).indexOf(String(tag));
  return cell < 0 ? undefined : [cell % BOARD_SIZE, Math.floor(cell / BOARD_SIZE)];
}

/** A board that starts as pictured and refills in the order given. Robots stand on floor. */
export function presetBoard({ board, refill, walls = {} }, waveCount) {
  return {
    m_isFixedBoard: true,
    m_fixedDropTileList: cellsOf(board).map((symbol) => tileOf(symbol.replace(/\d/, '.'))),
    ...waveDrops(
      waveCount,
      dropSet(
        [...refill].map((symbol) => [symbol, 1]),
        true,
      ),
    ),
    m_fixedWallInfoList: SIDES.map((side) =>
      [...(walls[side] ?? '.'.repeat(BOARD_SIZE))].map((count) => Number(count) || 0),
    ),
  };
}
