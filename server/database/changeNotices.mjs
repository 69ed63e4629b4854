// Each process keeps in memory what the tables that declare themselves `kept` hold (schema.mjs), and every change of
// them, by any road, is told at once to each process that listens (Database.mjs), which then reads them afresh.

import { CLASSES, PARSE_SERVER_TABLES } from './schema.mjs';

/** The channel of each kind of kept rows. */
export const CHANNELS = { config: 'config_changed', bans: 'bans_changed', roles: 'roles_changed' };

/** `[table, channel]` of each table whose rows are kept, as it declares. */
const NOTICED_TABLES = Object.entries({ ...CLASSES, ...PARSE_SERVER_TABLES })
  .filter(([, { kept }]) => kept)
  .map(([table, { kept }]) => {
    if (!Object.hasOwn(CHANNELS, kept)) throw new Error(`${table} is kept as ${kept}, which no channel tells`);
    return [table, CHANNELS[kept]];
  });

const noticeOn = (table, channel) =>
  `CREATE OR REPLACE TRIGGER notice_change AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON "${table}"
    FOR EACH STATEMENT EXECUTE FUNCTION notice_change('${channel}')`;

export const CHANGE_NOTICE_TRIGGERS = [
  `DROP TRIGGER IF EXISTS notice_config_change ON "_GlobalConfig"`,
  'DROP FUNCTION IF EXISTS notice_config_change()',
  `CREATE OR REPLACE FUNCTION notice_change() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    PERFORM pg_notify(TG_ARGV[0], '');
    RETURN NULL;
  END $$`,
  ...NOTICED_TABLES.map(([table, channel]) => noticeOn(table, channel)),
];
