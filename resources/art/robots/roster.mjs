// Which look each row of the monster table has.
import { GIANTS } from './giants.mjs';
import { TROOPS } from './troops.mjs';

const TROOP_ROWS = `scout heavy gunner flamer shifter freezer healer sealer poisoner dasher jumper driller sander carrier amplifier
  thorn rocketeer builder reflector puncher knight common siphon battery absorber bulwark thief jammer reviver trapper defuser brute cutter crab`;
const GIANT_ROWS = 'warden furnace glacier stomper borer pyramid arsenal overlord factory hive';

const pick = (looks, names, cells) => names.split(/\s+/).map((name) => ({ ...looks[name], cells }));

export const ROBOTS = [...pick(TROOPS, TROOP_ROWS, 1), ...pick(GIANTS, GIANT_ROWS, 2)];
