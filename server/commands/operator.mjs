// The operator's tasks. Each talks to the running backend on this machine with the master key.

import { createInterface } from 'node:readline';
import { STAFF_ROLE } from '../database/schema.mjs';
import { readSettings } from '../host/settings.mjs';
import { DAY, after, encodeDate } from '../shared/time.mjs';
import { isOlder, isVersion } from '../shared/version.mjs';

const ITEM_TYPES = {
  gem: 0,
  gold: 1,
  'supreme-spark': 3,
  dna: 4,
  spirit: 6,
  stamina: 7,
  'small-spark': 11,
  'big-spark': 12,
  'bolt-spark': 14,
  'guild-coin': 15,
};

/** The REST interface of the backend whose settings lie in a folder. */
class MasterClient {
  #settings;

  constructor(home) {
    this.#settings = readSettings(home);
  }

  async send(method, path, body) {
    const { port, appId, masterKey } = this.#settings;
    const response = await fetch(`http://127.0.0.1:${port}/parse/${path}`, {
      method,
      headers: { 'X-Parse-Application-Id': appId, 'X-Parse-Master-Key': masterKey },
      body: JSON.stringify(body),
    }).catch(() => {
      throw new Error(`No backend answers on port ${port}. Start it first.`);
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`The backend refused: ${answer.error ?? response.statusText}`);
    return answer;
  }

  async find(className, where) {
    const query = new URLSearchParams({ where: JSON.stringify(where) });
    return (await this.send('GET', `classes/${className}?${query}`)).results;
  }

  async now() {
    return new Date((await this.send('POST', 'functions/serverdate', {})).result);
  }

  configure(params) {
    return this.send('PUT', 'config', { params });
  }
}

function parseDate(text) {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) throw new Error(`"${text}" is no date. Write it as 2031-05-17T09:00Z.`);
  return date;
}

function parsePositive(text) {
  if (!(Number(text) > 0)) throw new Error(`"${text}" is no number above 0.`);
  return Number(text);
}

function parseItem(text) {
  const [, kind, amount] = /^([a-z-]+):([1-9]\d{0,6})$/.exec(text) ?? [];
  if (!Object.hasOwn(ITEM_TYPES, kind)) {
    throw new Error(`"${text}" is no reward. Write KIND:AMOUNT, with one of ${Object.keys(ITEM_TYPES).join(', ')}.`);
  }
  return JSON.stringify({ $type: 'ShopItem', Value: Number(amount), ItemType: ITEM_TYPES[kind], Tag: -1 });
}

// Arguments show in the process list, so a password comes through the input.
async function readPassword() {
  if (process.stdin.isTTY) process.stderr.write('Password: ');
  for await (const line of createInterface({ input: process.stdin })) if (line) return line;
  throw new Error('Give the password on the standard input.');
}

async function staff(client, { user }) {
  // Always a new account: promoting an existing name would reward whoever registered it first.
  const { objectId } = await client.send('POST', 'users', { username: user, password: await readPassword() });
  const [role] = await client.find('_Role', { name: STAFF_ROLE });
  const users = { __op: 'AddRelation', objects: [{ __type: 'Pointer', className: '_User', objectId }] };
  await client.send('PUT', `roles/${role.objectId}`, { users });
  return `Made the staff account ${user}.`;
}

async function notice(client, { title, message, short = message, reward, from, days = '7' }) {
  const start = from ? parseDate(from) : await client.now();
  const { objectId } = await client.send('POST', 'classes/NoticeRequest', {
    Title: title,
    ShortMessage: short,
    Message: message,
    Item: reward ? parseItem(reward) : 'NONE',
    AvailableDate: encodeDate(start),
    ExpiryDate: encodeDate(after(start, parsePositive(days) * DAY)),
  });
  return `Published the notice ${objectId}.`;
}

async function maintenance(client, { on, off, from, until }) {
  if (on) {
    await client.configure({ IsClosed: true });
    return 'The game is closed for maintenance.';
  }
  if (off) {
    await client.configure({ IsClosed: false, IsMaintenance: false });
    return 'The game is open, and no maintenance is announced.';
  }
  if (!from || !until) throw new Error('Give --on, --off, or both --from and --until.');
  await client.configure({
    IsMaintenance: true,
    MaintenanceDate: encodeDate(parseDate(from)),
    EndMaintenanceDate: encodeDate(parseDate(until)),
  });
  return 'The maintenance is announced.';
}

async function version(client, { current, oldest }) {
  const given = [current, oldest].filter(Boolean);
  if (given.length === 0 || !given.every(isVersion)) throw new Error('Give --current or --oldest, such as 2.11.2.');
  const { params } = await client.send('GET', 'config');
  const [published, supported] = [current ?? params.Version, oldest ?? params.OldestVersion];
  if (isOlder(published, supported)) {
    throw new Error(
      `The oldest version that may save (${supported}) cannot be above the published one (${published}).`,
    );
  }
  // A save built on a record from before now still goes in, once (cloud/calls.mjs): in record versions, the
  // microseconds of the clock.
  const raised = oldest && isOlder(params.OldestVersion, oldest) ? { OldestVersionSince: Date.now() * 1000 } : {};
  await client.configure({ Version: current, OldestVersion: oldest, ...raised });
  return 'The version is set.';
}

async function event(client, { id, off, from, days = '14' }) {
  if (off) {
    await client.configure({ IsEventRunning: false });
    return 'No event is running.';
  }
  const known = (await client.find('EventData', {})).map((row) => row.EventId);
  if (!known.includes(id)) throw new Error(`Give --off, or --id with one of: ${known.join(', ')}.`);
  const start = from ? parseDate(from) : await client.now();
  const end = after(start, parsePositive(days) * DAY);
  await client.configure({
    IsEventRunning: true,
    EventId: id,
    EventStartDate: encodeDate(start),
    EventEndDate: encodeDate(end),
  });
  return `The event ${id} runs from ${start.toISOString()} until ${end.toISOString()}.`;
}

async function ban(client, { player, lift }) {
  if ((await client.find('_User', { objectId: player })).length === 0) throw new Error(`There is no player ${player}.`);
  await client.send('POST', 'classes/BannedUser', { UserId: player, UserStatus: lift ? 'safe' : 'ban' });
  return lift ? `Lifted the ban of ${player}.` : `Banned ${player}.`;
}

async function clock(client, { days }) {
  const { params } = await client.send('GET', 'config');
  await client.configure({ ClockShiftDays: (params.ClockShiftDays ?? 0) + parsePositive(days) });
  return `The backend's time is now ${(await client.now()).toISOString()}.`;
}

const reporting = (task) => async (values) => console.log(await task(new MasterClient(values.home), values));

export const operatorCommands = {
  staff: {
    usage: '--user NAME',
    summary: 'Makes an account for the support tool. Reads its password from the standard input.',
    options: { user: 'string' },
    required: ['user'],
    run: reporting(staff),
  },
  notice: {
    usage: '--title TEXT --message TEXT [--short TEXT] [--reward gem:50] [--from DATE] [--days 7]',
    summary: "Puts a notice into every player's mailbox.",
    options: { title: 'string', message: 'string', short: 'string', reward: 'string', from: 'string', days: 'string' },
    required: ['title', 'message'],
    run: reporting(notice),
  },
  maintenance: {
    usage: '--on | --off | --from DATE --until DATE',
    summary: 'Closes the game, opens it, or announces a coming maintenance.',
    options: { on: 'boolean', off: 'boolean', from: 'string', until: 'string' },
    run: reporting(maintenance),
  },
  version: {
    usage: '[--current X.Y.Z] [--oldest X.Y.Z]',
    summary: 'Sets the published version (older games must update to log in) and the oldest that may still save.',
    options: { current: 'string', oldest: 'string' },
    run: reporting(version),
  },
  event: {
    usage: '--id ID [--from DATE] [--days 14] | --off',
    summary: 'Schedules an event, or ends it.',
    options: { id: 'string', from: 'string', days: 'string', off: 'boolean' },
    run: reporting(event),
  },
  ban: {
    usage: '--player ID [--lift]',
    summary: 'Bans a player, or lifts the ban.',
    options: { player: 'string', lift: 'boolean' },
    required: ['player'],
    run: reporting(ban),
  },
  clock: {
    usage: '--days N',
    summary: "For trying things out: moves the backend's clock forward for good, into a new day or guild week.",
    options: { days: 'string' },
    required: ['days'],
    run: reporting(clock),
  },
};
