// What the database says of its connections, which a process reads as it starts.

/** The port that the database itself listens on, or null for a connection by a socket. */
export async function serverPort(db) {
  const [{ port }] = await db.query('SELECT inet_server_port() AS port');
  return port;
}

/**
 * `{ room, most }`: what is left of max_connections once the reserved connections and those in use by others are taken
 * away, and max_connections itself.
 */
export async function connectionRoom(db) {
  const [found] = await db.query(
    `SELECT current_setting('max_connections')::int
       - current_setting('superuser_reserved_connections')::int
       - coalesce(current_setting('reserved_connections', true)::int, 0)
       - (SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid())
     AS room, current_setting('max_connections')::int AS most`,
  );
  return found;
}
