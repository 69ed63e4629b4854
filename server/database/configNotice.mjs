// Every change of the remote configuration, by any road, is told to each process that listens (Database.mjs).

export const CONFIG_CHANNEL = 'config_changed';

export const CONFIG_NOTICE_TRIGGER = `
  CREATE OR REPLACE FUNCTION notice_config_change() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    PERFORM pg_notify('${CONFIG_CHANNEL}', '');
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER notice_config_change AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON "_GlobalConfig"
    FOR EACH STATEMENT EXECUTE FUNCTION notice_config_change()`;
