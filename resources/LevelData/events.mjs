// The timed events, which an operator starts by id. Each needs the bundle "event_ID" and the promotion "promo_ID".

import {
  COLOR,
  RARITY,
  bigSparks,
  boltSparks,
  card,
  dna,
  dnaSets,
  gems,
  gold,
  sparks,
  spirit,
  stamina,
  supremeSparks,
} from '../../tools/levels/rewards.mjs';

const { RED, BLUE, YELLOW, PURPLE, GREEN } = COLOR;

// From a level for new players to one for veterans.
const LADDER = [
  { par: 13, stamina: 4, tickets: 5, waveSizes: [2, 3], reward: sparks(12) },
  { par: 24, stamina: 5, tickets: 8, waveSizes: [3, 3, 3], reward: dnaSets(2) },
  { par: 45, stamina: 6, tickets: 12, waveSizes: [3, 3, 2], reward: gems(10), hasBoss: true },
  { par: 85, stamina: 8, tickets: 18, waveSizes: [4, 4, 4], reward: boltSparks(2) },
  { par: 150, stamina: 10, tickets: 26, waveSizes: [4, 4, 3], reward: card(RARITY.EPIC), hasBoss: true },
];

// One box for each of the event's colours.
const boxesOf = (colors) => [
  { tickets: 20, items: [gold(2000), bigSparks(2, colors[0])] },
  { tickets: 50, items: [gems(15), stamina(30), bigSparks(3, colors[1])] },
  { tickets: 100, items: [card(RARITY.EPIC, { color: colors[2] }), spirit(60)] },
  { tickets: 180, items: [dnaSets(5), boltSparks(3), bigSparks(5, colors[3])] },
  { tickets: 300, items: [card(RARITY.LEGENDARY, { color: colors[4] }), supremeSparks(3)] },
];

// What an event box from the shop may hold.
const SURPRISES = [
  { weight: 40, item: gold(1), amount: [1000, 3000] },
  { weight: 25, item: sparks(1), amount: [10, 25] },
  { weight: 20, item: dna(1), amount: [2, 4] },
  { weight: 12, item: gems(1), amount: [5, 15] },
  { weight: 3, item: card(RARITY.EPIC), amount: [1, 1] },
];

const event = ({ titles, boss, ...plan }) => ({
  ...plan,
  levels: LADDER.map((step, index) => ({ ...step, title: titles[index], boss: step.hasBoss && boss })),
  boxes: boxesOf(plan.colors),
  surprises: SURPRISES,
});

export const EVENTS = [
  event({
    id: 'christmas',
    type: 'CHRISTMAS',
    colors: [RED, GREEN, BLUE, YELLOW, PURPLE],
    titles: ['First Snow', 'Sleigh Chase', 'Toy Factory', 'Blizzard', 'Silent Night'],
    robots: ['Grunt', 'Scout', 'Freezer', 'Sealer', 'Hauler'],
    boss: 'Glacier',
    features: ['bouncingStones'],
  }),
  event({
    id: 'cny',
    type: 'CNY',
    colors: [YELLOW, RED, PURPLE, GREEN, BLUE],
    titles: ['Lantern Lane', 'Firecrackers', 'Lion Dance', 'Sky Rockets', 'Dragon Gate'],
    robots: ['Grunt', 'Scout', 'Flamer', 'Dasher', 'Rocketeer'],
    boss: 'Arsenal',
    features: ['dynamite'],
  }),
  event({
    id: 'halloween',
    type: 'HALLOWEEN',
    colors: [PURPLE, YELLOW, GREEN, BLUE, RED],
    titles: ['Pumpkin Patch', 'Trick or Treat', 'Haunted Hull', 'Restless Bolts', 'Witching Hour'],
    robots: ['Grunt', 'Scout', 'Poisoner', 'Siphon', 'Reviver'],
    boss: 'Borer',
    features: ['portals'],
  }),
];
