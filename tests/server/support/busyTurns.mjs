// The command line of a server whose loop, once it is sent SIGUSR2, spends some milliseconds of other work at every
// turn, as a loaded process's does: its loop then turns a hundred times a second at most.

const BUSY_MS = 10;

const spin = () => {
  const until = performance.now() + BUSY_MS;
  while (performance.now() < until);
  setImmediate(spin);
};
process.once('SIGUSR2', spin);
process.stderr.write(`Busy turns at SIGUSR2 to ${process.pid}.\n`);

await import('../../../server/cli.mjs');
