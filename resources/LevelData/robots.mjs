// How sturdy and how dangerous each robot is, whatever the level.
//   hits:   its HP, in plain melee hits of a player who is on par
//   shot:   its attack, against that of an ordinary robot
//   charge: the fewest and the most turns its power takes to charge

export const STANDARD_BUILDS = {
  basic: { hits: 1.2, shot: 1, charge: [2, 3] },
  elite: { hits: 2, shot: 1.3, charge: [2, 4] },
  boss: { hits: 6, shot: 2, charge: [2, 3] },
  spawner: { hits: 6, shot: 1.6, charge: [3, 5] },
};

export const BUILDS = {
  Grunt: { hits: 0.9 },
  Scout: { hits: 0.5, shot: 0.8 },
  Gunner: { hits: 0.8, shot: 1.7 },
  Heavy: { hits: 2.4, shot: 1 },
  Flamer: { charge: [1, 2] },
  Driller: { hits: 1.4, charge: [0, 1] },
  Mender: { hits: 0.9, shot: 0.6, charge: [1, 2] },
  Poisoner: { charge: [3, 4] },
  Reflector: { hits: 0.8 },
  Battery: { hits: 1 },
  Absorber: { hits: 1.4, shot: 0.8 },
  Reviver: { hits: 1.3, shot: 1 },
  Knight: { hits: 1.6 },
  Builder: { shot: 0.7, charge: [3, 5] },
  Warden: { hits: 5 },
  Glacier: { hits: 5.5 },
  Overlord: { hits: 8, charge: [4, 5] },
};
