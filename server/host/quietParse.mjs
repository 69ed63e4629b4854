// Parse Server's logger writes to ./logs from the moment that any module of Parse Server is loaded, unless told not to;
// the server's log is host/log.mjs. So this is imported before any of them.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
