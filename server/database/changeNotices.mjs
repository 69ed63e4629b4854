// Each process keeps in memory what the tables below hold, and every change of them, by any road, is told at once to
// each process that listens (Database.mjs), which then reads them afresh.

/** The channel of each kind of kept rows. */
export const CHANNELS = { config: 'config_changed', bans: 'bans_changed', roles: 'roles_changed' };

const NOTICED_TABLES = {
  [CHANNELS.config]: ['_GlobalConfig'],
  [CHANNELS.bans]: ['BannedUser'],
  [CHANNELS.roles]: ['_Role', '_Join:users:_Role'],
};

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
  ...Object.entries(NOTICED_TABLES).flatMap(([channel, tables]) => tables.map((table) => noticeOn(table, channel))),
];
