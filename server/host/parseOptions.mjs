// How Parse Server is configured for the game.

import { fileURLToPath } from 'node:url';
import { poolWaits, REQUEST_WAITS } from '../database/Database.mjs';
import { HOUR, MINUTE } from '../shared/time.mjs';
import { databasePools } from './databaseRoom.mjs';
import { BODY_LIMITS } from './jsonBody.mjs';
import { parseLoggerAdapter } from './log.mjs';
import { QUERY_LIMITS } from './queryGuard.mjs';
import { mailAdapter } from './mail.mjs';
import { authAdapters } from './signIn.mjs';

// These log lines would quote parameters and results.
const SILENT_LOG_LEVELS = {
  cloudFunctionError: 'silent',
  cloudFunctionSuccess: 'silent',
  triggerAfter: 'silent',
  triggerBeforeError: 'silent',
  triggerBeforeSuccess: 'silent',
};

const DENIED_KEYS = [
  { key: 'constructor' },
  { key: '__proto__' },
  // Writes to a part of the login data would skip the auth adapters, and link an identity that nobody proved.
  { key: '^(authData\\.|_auth_data_)' },
];

/**
 * How long one statement of Parse Server's may run, in milliseconds: its reads and writes are the players' own queries
 * and saves, each of which the checks keep to what an index finds (queryCost.mjs), and the slowest that the game sends
 * ran in 35 ms at a million players (docs/backend.md). So a statement that runs past this is no query of the game's,
 * and gives its connection back long before the players' other waits run out.
 */
export const PLAYER_STATEMENT_MS = 1_000;

// Longer than any write can take, time-outs and the transport's own repeats included.
export const IDEMPOTENCY_SECONDS = (10 * MINUTE) / 1000;

/** The waits of Parse Server's connections once the start is through: the players'. */
const PLAYER_WAITS = { ...REQUEST_WAITS, statement_timeout: PLAYER_STATEMENT_MS };

/**
 * Has Parse Server's storage adapter take the options of its driver, the pool's size and the waits of each statement
 * (`waits`, the players' by default), beside Parse Server's own. Parse Server would pass them on from its
 * `databaseOptions`, but it calls them invalid keys at each start; so the adapter that it made from its own options,
 * which has connected to nothing before `start`, is replaced by one made alike with both. Returns the new adapter.
 */
export function takeDriverOptions(parseServer, settings, StorageAdapter, waits = PLAYER_WAITS) {
  const { databaseController, databaseURI, databaseOptions } = parseServer.config;
  databaseController.adapter.handleShutdown();
  databaseController.adapter = new StorageAdapter({
    uri: databaseURI,
    databaseOptions: { ...databaseOptions, max: databasePools(settings).parseServer, ...poolWaits(waits) },
  });
  return databaseController.adapter;
}

/**
 * Has an adapter put in place after Parse Server's start hear of the changes of the schema that other processes make,
 * as the start has the one it replaces.
 */
export const listenToSchema = (adapter) => adapter._listenToSchema();

export function parseOptions(settings, port, log, { NullCacheAdapter }) {
  return {
    appName: 'Mirthvane',
    appId: settings.appId,
    clientKey: settings.clientKey,
    dotNetKey: settings.clientKey,
    masterKey: settings.masterKey,
    serverURL: `http://127.0.0.1:${port}/parse`,
    publicServerURL: `${settings.publicUrl}/parse`,
    databaseURI: settings.databaseUrl,
    // Those that Parse Server lists; its driver's are given by takeDriverOptions.
    databaseOptions: { enableSchemaHooks: true, allowPublicExplain: false },
    // Its errors come to the server's own handler, which answers a busy database as such.
    enableExpressErrorHandler: true,
    // A session ended or a role lost in one process must count in the others at once.
    cacheAdapter: new NullCacheAdapter(),
    directAccess: true,
    encodeParseObjectInCloudFunction: true,

    allowClientClassCreation: false,
    enforcePrivateUsers: false,
    requestKeywordDenylist: DENIED_KEYS,
    maxLimit: 1000,
    requestComplexity: QUERY_LIMITS,
    maxUploadSize: BODY_LIMITS.bytes,
    fileUpload: { enableForAuthenticatedUser: false },

    auth: authAdapters(settings),
    enableInsecureAuthAdapters: false,
    allowExpiredAuthDataToken: false,
    // A guest's session is the only key to the account.
    expireInactiveSessions: false,
    pages: { enableRouter: true, pagesPath: fileURLToPath(new URL('../pages', import.meta.url)) },
    emailAdapter: mailAdapter(settings, log),
    passwordPolicy: { resetTokenValidityDuration: (24 * HOUR) / 1000 },
    // Parse Server keeps the id of each write it is sent for this long, and refuses a second request with the same id.
    // Only the routes that write look at it; the game gives each write an id of its own.
    idempotencyOptions: { paths: ['.*'], ttl: IDEMPOTENCY_SECONDS },

    loggerAdapter: parseLoggerAdapter(log),
    logLevels: SILENT_LOG_LEVELS,
  };
}
