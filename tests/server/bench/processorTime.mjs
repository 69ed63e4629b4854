// The processor time that processes and cores have used, as Linux's /proc counts it: by it a benchmark tells whether
// the processes that it measures or the cores that they share with the rest set a figure.

import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
// Of the fields of /proc/PID/stat after the name: the parent, the time of its own threads, and that of its children
// that ended and were waited for.
const [PARENT, OWN, REAPED] = [1, 11, 13];

/** The fields of a process's or a thread's stat after its name, or none once it has ended. */
function fieldsOf(path) {
  try {
    const text = readFileSync(path, 'utf8');
    return text.slice(text.lastIndexOf(')') + 2).split(' ');
  } catch {
    return undefined;
  }
}

const seconds = (fields, at) => (Number(fields[at]) + Number(fields[at + 1])) / TICKS_PER_SECOND;
const sum = (of) => (total, item) => total + of(item);

/** The seconds that a process has used in all its threads, or 0 once it has ended. */
export function ownSeconds(pid) {
  const fields = fieldsOf(`/proc/${pid}/stat`);
  return fields ? seconds(fields, OWN) : 0;
}

/** The seconds that a process's first thread, which runs a Node process's JavaScript, has used. */
export function mainThreadSeconds(pid) {
  const fields = fieldsOf(`/proc/${pid}/task/${pid}/stat`);
  return fields ? seconds(fields, OWN) : 0;
}

/** The seconds that a process and every process under it have used, those that ended since too. */
export function treeSeconds(pid) {
  const children = new Map();
  const fields = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    const found = fieldsOf(`/proc/${name}/stat`);
    if (!found) continue;
    fields.set(Number(name), found);
    const parent = Number(found[PARENT]);
    children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
  }
  const under = (id) =>
    fields.has(id)
      ? seconds(fields.get(id), OWN) + seconds(fields.get(id), REAPED) + (children.get(id) ?? []).reduce(sum(under), 0)
      : 0;
  return under(pid);
}

/** The cores that this process may run on, and so the processes that it starts. */
export function allowedCores() {
  const [, list] = /^Cpus_allowed_list:\s*(\S+)/m.exec(readFileSync('/proc/self/status', 'utf8'));
  return list.split(',').flatMap((range) => {
    const [first, last = first] = range.split('-').map(Number);
    return Array.from({ length: last - first + 1 }, (_, i) => first + i);
  });
}

// Of a core's line in /proc/stat: user, nice, system, idle, waiting for the disk, interrupts, soft ones and stolen;
// the guests' time after them is in the user's already.
const [CORE_FIELDS, IDLE, WAITING] = [8, 3, 4];

/** The seconds that `cores` have been busy, whoever with: all but idle and waiting for the disk. */
export function busySeconds(cores) {
  const wanted = new Set(cores.map((core) => `cpu${core}`));
  return readFileSync('/proc/stat', 'utf8')
    .split('\n')
    .map((line) => line.split(/\s+/))
    .filter(([name]) => wanted.has(name))
    .reduce((total, [, ...line]) => {
      const ticks = line.slice(0, CORE_FIELDS).map(Number);
      const busy = ticks.reduce((a, b) => a + b, 0) - ticks[IDLE] - ticks[WAITING];
      return total + busy / TICKS_PER_SECOND;
    }, 0);
}
