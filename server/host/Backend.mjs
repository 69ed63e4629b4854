import './quietParse.mjs';
import { createServer } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { registerCloudCode } from '../cloud/index.mjs';
import { carryOutSavedWins } from '../cloud/guild/missions.mjs';
import { listedWins, winsPastTheirEvent } from '../database/winReports.mjs';
import { startJobs } from '../cloud/jobs.mjs';
import { giveBackPaces, keepingBatchedPaceRows, keepingPaceRows } from '../cloud/pacing.mjs';
import { isBusy, refuseAsBusy } from '../database/busy.mjs';
import { Database, MAINTENANCE_WAITS } from '../database/Database.mjs';
import { claimSchemaVersion, migrateClasses, migrateTables } from '../database/migrate.mjs';
import { unicodeDifference } from '../shared/sharedText.mjs';
import { hideAccessLists } from './accessLists.mjs';
import { banGuard } from './banGuard.mjs';
import { hideInAnswers } from './answerHiding.mjs';
import { BODIES_UNDER_WAY, bodyBudget } from './bodyBudget.mjs';
import { boundsGuard } from './boundsGuard.mjs';
import { capConnections, CONNECTION_LIMITS, listenWide, unlessGivenUp } from './connections.mjs';
import { answerDatabaseFaults, tellStoppedQueries } from './databaseAdapter.mjs';
import { installationGuard } from './installationGuard.mjs';
import { jsonBody } from './jsonBody.mjs';
import { address, giveBackCounts, limitGuard } from './limits.mjs';
import { databasePools, startFault } from './databaseRoom.mjs';
import {
  addressTurns,
  FairShare,
  handOn,
  inSearchTurn,
  processRoom,
  takeBatchedTurns,
  takeTurn,
  whenTaken,
} from './fairShare.mjs';
import { logLibraryPrints, parseLoggerAdapter, quietRefusals, refusalTally } from './log.mjs';
import { answerLoginVersions } from './loginAnswers.mjs';
import { recordAnswerer } from './recordAnswers.mjs';
import { followSaves } from './saveFollowers.mjs';
import { listenToSchema, parseOptions, takeDriverOptions } from './parseOptions.mjs';
import { keepLearningLetterHolders, SEARCH_SHARE, searchTurns } from './queryCost.mjs';
import { queryGuard } from './queryGuard.mjs';
import { learnTrigramLetters } from './queryPattern.mjs';
import { recordGuard } from './recordGuard.mjs';
import { answerRefusalsAsJson, answerUnreadableHeads, refuseWithoutHost } from './jsonRefusals.mjs';
import { guardRequests, isBatch, recordSaveChecker, requestChecker } from './requestGuard.mjs';
import { forgetRequestId, markingStoredIds } from './requestIds.mjs';
import { canonicalRequests, routeDescriber } from './routes.mjs';
import { sessionGuard } from './sessionGuard.mjs';
import { shareLoadedSchemas } from './sharedSchema.mjs';
import { proxyTrust } from './settings.mjs';

/** Loading these takes most of a start, so callers can overlap it with other work. */
export async function loadLibraries() {
  // Some of Parse Server's modules take their own copies of its refusals as they load, so these are quieted first; the
  // module of refusals is none of those that require each other in a circle.
  quietRefusals(await import('parse-server/lib/Error.js').then((module) => module.default));
  const [{ default: express }, { default: parse }] = await Promise.all([import('express'), import('parse-server')]);
  // Parse Server's modules require each other in a circle, which holds only when it is entered by the package's own
  // entry: loaded first, or at once beside it, this one could leave Parse Server with a module half loaded.
  const [
    middlewares,
    logging,
    { LoggerController },
    { default: StorageAdapter },
    { ClassesRouter },
    PromiseRouter,
    DatabaseController,
    SchemaController,
    SchemaCache,
  ] = await Promise.all([
    import('parse-server/lib/middlewares.js'),
    import('parse-server/lib/logger.js'),
    import('parse-server/lib/Controllers/LoggerController.js'),
    import('parse-server/lib/Adapters/Storage/Postgres/PostgresStorageAdapter.js').then((module) => module.default),
    import('parse-server/lib/Routers/ClassesRouter.js'),
    import('parse-server/lib/PromiseRouter.js').then((module) => module.default.default),
    import('parse-server/lib/Controllers/DatabaseController.js').then((module) => module.default),
    import('parse-server/lib/Controllers/SchemaController.js').then((module) => module.default.SchemaController),
    import('parse-server/lib/Adapters/Cache/SchemaCache.js').then((module) => module.default.default),
  ]);
  shareLoadedSchemas(DatabaseController, SchemaController, SchemaCache);
  // Until it has read its options, Parse Server logs to the standard output as it is, what it finds wrong in them
  // included; this gives it the server's log from the start.
  const takeLog = (log) => {
    logging.setLogger(new LoggerController(parseLoggerAdapter(log)));
  };
  return { express, parse, middlewares, takeLog, StorageAdapter, ClassesRouter, PromiseRouter };
}

async function statusDocument(db) {
  const { IsClosed, Version } = await db.config();
  return { maintenance: IsClosed, version: Version, version_android: Version };
}

// Parse Server's answers to its errors, which it leaves to us so that a busy database is answered as such.
function parseErrorStatus({ code }) {
  if (code === Parse.Error.INTERNAL_SERVER_ERROR) return 500;
  return code === Parse.Error.OBJECT_NOT_FOUND ? 404 : 400;
}

// What a save of a player's record leaves: its wins' guild parts to carry out, and the wins that counted for no event to
// name in its answer. A save that lists no wins leaves neither.
const followRecordSave = (db) => ({
  follows: (body) => Object.hasOwn(body, 'WinReports'),
  before: (userId, body) => listedWins(db, userId, body),
  after: async (userId, body, listed = []) => {
    await carryOutSavedWins(db)(userId, body);
    const past = await winsPastTheirEvent(db, body, listed);
    return past.length > 0 ? { WinsPastEvent: past } : undefined;
  },
});

/**
 * Middleware that runs `handlers` one after the other, as Express runs middleware: each goes on by calling its `next`,
 * and an error it passes there, throws or rejects with goes to the error handlers. Every layer of Express's router
 * matches the path anew for each request that passes it, which costs more than most of these handlers do.
 */
function inOneLayer(handlers) {
  return (request, response, next) => {
    let at = 0;
    const step = (error) => {
      if (error || at === handlers.length) return next(error);
      const handler = handlers[at++];
      try {
        const result = handler(request, response, step);
        if (result instanceof Promise) result.then(null, (reason) => step(reason || new Error('Rejected promise')));
      } catch (thrown) {
        step(thrown);
      }
      return undefined;
    };
    step();
  };
}

/**
 * How long a stop waits for the requests under way, which the database's waits bound well within it. Those still
 * unanswered after it are cut, and their transactions rolled back.
 */
const STOP_PATIENCE = 6_000;

/** One stateless server process: Parse Server with the cloud code, the status document and the recurring jobs. */
export class Backend {
  db;
  #log;
  #stopJobs;
  #refusals;
  #stopLearning;
  #handle = (request, response) => refuseAsBusy(response);
  #http = createServer(
    CONNECTION_LIMITS.http,
    unlessGivenUp((request, response) => this.#handle(request, response)),
  );
  #liftAddressCap = capConnections(this.#http);
  #closeCopies;
  // The responses still to go out to writes whose ids are stored, each until it has gone or its client has.
  #storedWrites = new Set();

  /** `log` becomes the process's: what its libraries print goes there. */
  constructor(log) {
    this.#log = log;
    logLibraryPrints(log);
    answerUnreadableHeads(this.#http);
  }

  get port() {
    return this.#http.address().port;
  }

  /** Takes the port, or any free one for 0. Requests are answered with 503 until `start` is through. */
  async listen(host, port) {
    this.#closeCopies = await listenWide(this.#http, { host, port, backlog: 4096 });
  }

  /** Without `settings.limits`, one address has no shares of its own, for tests that play many players from one. */
  async start(settings) {
    const trustProxy = proxyTrust(settings);
    if (trustProxy || !settings.limits) this.#liftAddressCap();
    const { express, parse, middlewares, takeLog, StorageAdapter, ClassesRouter, PromiseRouter } =
      await loadLibraries();
    takeLog(this.#log);
    // Players whose game was built by a Node of the rules' version would meet refusals of what their fields take.
    const difference = unicodeDifference();
    if (difference) this.#log('warn', `${difference} Shared texts are judged by this Node's.`);
    // Parse Server's routes look up their taking of a write's id as they are made, below.
    const ensureOnce = markingStoredIds(middlewares.promiseEnsureIdempotency, (request) =>
      this.#holdStopUntilAnswered(request.res),
    );
    middlewares.default.promiseEnsureIdempotency = ensureOnce;
    const pools = databasePools(settings);
    this.db = Database.connect(settings.databaseUrl, this.#log, { connections: pools.cloudCode });
    // The record's own checks come before the bounds, so that a name too long meets the name's refusal, which the game
    // shows.
    // The module's default is the class behind the ParseServer function, which knows Parse Server's routes.
    const { routes } = parse.default.promiseRouter({ appId: settings.appId });
    const checks = [
      queryGuard,
      sessionGuard,
      recordGuard(this.db),
      boundsGuard(this.db),
      installationGuard(this.db),
      banGuard(this.db),
    ];
    // Limits come first, so that a request that another check refuses counts too. Cloud code's own saves have none.
    const limits = settings.limits ? [limitGuard(this.db)] : [];
    const describe = routeDescriber(routes);
    const guard = guardRequests([...limits, ...checks], describe, ensureOnce);
    // Each request's checks take its player's turn too. An address takes its turn once its body is read, so that a
    // client that sends slowly holds none meanwhile (the bodies under way have their own bounds); without limits, an
    // address has no share of its own. Then each takes a turn of the process's room, which Parse Server's pool sizes:
    // what is past it waits in its caller's own queue, not in the pool's behind everyone's. The searches that may read
    // their class whole hold a share of Parse Server's pool together, which runs them.
    const shares = {
      requests: new FairShare({ turns: Infinity }),
      process: new FairShare(processRoom(pools), { player: Infinity, address: Infinity }),
      searches: new FairShare({ turns: searchTurns(pools.parseServer) }, SEARCH_SHARE),
    };
    const answerRecord = recordAnswerer(ClassesRouter);
    takeBatchedTurns(PromiseRouter);
    keepingBatchedPaceRows(PromiseRouter, this.db);
    tellStoppedQueries(PromiseRouter);
    const parseServer = new parse.ParseServer({
      ...parseOptions(settings, this.port, this.#log, parse),
      requestContextMiddleware: (request, response, next) => {
        hideAccessLists(request, response);
        const batch = isBatch(request);
        return whenTaken(takeTurn(shares, request, response, { isBatch: batch, describe }), (give) => {
          if (!give) return undefined;
          const answer = () => {
            answerLoginVersions(this.db, request.routeDescriptor, response);
            answerRecord(request, response);
            return next();
          };
          const searched = () => inSearchTurn(shares.searches, request, response, answer);
          const checked = batch ? () => (give(), handOn(response, next)) : searched;
          return guard(request, response, checked);
        });
      },
    });
    // The start's statements wait as long as a migration may, Parse Server's own among them (its unique indexes lock
    // their tables as a migration does); the players' requests then get an adapter with their own waits.
    answerDatabaseFaults(takeDriverOptions(parseServer, settings, StorageAdapter, MAINTENANCE_WAITS), this.#log);
    // Processes that start together would otherwise trip over each other's tables and functions. The classes are
    // defined all at once; the statements then run one by one on a connection that holds the same lock meanwhile, so
    // that a lock that one of them takes on a table of play lasts that statement alone.
    const maintenance = this.db.withWaits(MAINTENANCE_WAITS);
    const api = await maintenance
      .transaction(async (tx) => {
        await tx.lock('start');
        await claimSchemaVersion(tx);
        const { app } = await parseServer.start();
        await migrateClasses(tx);
        return app;
      })
      .then(async (app) => (await maintenance.session(migrateTables, { lock: 'start' }), app))
      .catch((error) => Promise.reject(startFault(error)));
    await learnTrigramLetters(this.db);
    this.#stopLearning = await keepLearningLetterHolders(this.db, this.#log);
    await listenToSchema(answerDatabaseFaults(takeDriverOptions(parseServer, settings, StorageAdapter), this.#log));
    await this.db.watchChanges();
    const checkRecordSave = recordSaveChecker(requestChecker(checks, describe));
    registerCloudCode({ db: this.db, settings, checkRecordSave });
    hideInAnswers(ClassesRouter, this.db);
    followSaves(ClassesRouter, { _User: followRecordSave(this.db) }, this.#log);
    this.#stopJobs = startJobs(this.db, this.#log);
    this.#refusals = refusalTally(this.#log);
    const budget = settings.limits ? BODIES_UNDER_WAY : { ...BODIES_UNDER_WAY, perAddress: Infinity };
    const addresses = settings.limits ? [addressTurns(shares, describe)] : [];
    const taking = [bodyBudget(budget), jsonBody(express), canonicalRequests(routes), ...addresses];
    this.#handle = this.#routes(express, api, taking).set('trust proxy', trustProxy);
  }

  /**
   * Takes no more requests, refusing those that come on open connections, and lets those under way finish, for a
   * few seconds at most. The jobs' transactions that are still open are rolled back.
   */
  async stop() {
    this.#handle = (request, response) => refuseAsBusy(response, { Connection: 'close' });
    const closed = Promise.all([new Promise((resolve) => this.#http.close(resolve)), this.#closeCopies?.()]);
    // A connection whose request is answered stays open for the next, which it would be refused.
    const sweep = setInterval(() => this.#http.closeIdleConnections(), 50);
    const finished = Promise.all([closed, this.#stopJobs?.()]).then(() => true);
    if (!(await Promise.race([finished, sleep(STOP_PATIENCE, false, { ref: false })]))) {
      // A write whose id is stored is not cut: whether or not it went in, its id would stay, and the next process
      // would refuse its next try as a duplicate. Its own waits end it, and a refusal as busy goes out once its id is
      // forgotten (requestIds.mjs).
      const answered = (response) => new Promise((resolve) => response.once('close', resolve));
      await Promise.all([...this.#storedWrites].map(answered));
      this.#http.closeAllConnections();
    }
    clearInterval(sweep);
    this.#refusals?.stop();
    this.#stopLearning?.();
    await this.db?.close();
  }

  /** Has a stop wait for `response` to go out, or its client to go, before it cuts the connections still open. */
  #holdStopUntilAnswered(response) {
    if (!response || response.closed) return;
    this.#storedWrites.add(response);
    response.once('close', () => this.#storedWrites.delete(response));
  }

  /** `taking` is the middleware that takes each request before Parse Server: its turn, its body, its one spelling. */
  #routes(express, api, taking) {
    const app = express();
    app.disable('x-powered-by');
    app.use((request, response, next) => {
      answerRefusalsAsJson(response, (status, code) => this.#refusals.count(address(request), status, code));
      refuseWithoutHost(request, response, next);
    });
    app.get(['/mirthvane', '/mirthvane-internal'], async (request, response) => {
      response.set('Cache-Control', 'no-store').json(await statusDocument(this.db));
    });
    app.use('/parse', inOneLayer([...taking, keepingPaceRows]), api);
    // Express's own handler would print the error, and that of a malformed body quotes the body.
    app.use((error, request, response, next) => {
      if (response.headersSent) return next();
      if (isBusy(error)) {
        const undone = Promise.all([
          forgetRequestId(this.db, request),
          giveBackCounts(this.db, request),
          giveBackPaces(this.db, request),
        ]);
        return undone.then(() => refuseAsBusy(response));
      }
      if (error instanceof Parse.Error) {
        // A fault of ours, which cloud code gives its stack (see defineFunction).
        if (error.code === Parse.Error.INTERNAL_SERVER_ERROR) this.#log('error', `${request.path}: ${error.stack}`);
        return response.status(parseErrorStatus(error)).json({ code: error.code, error: error.message });
      }
      if (error.expose && error.status < 500) {
        return response.status(error.status).json({ error: 'The request body is not JSON of an allowed size.' });
      }
      this.#log('error', `${request.path} failed: ${error.code ?? error.name}`);
      response.status(500).json({ error: 'Internal server error.' });
    });
    return app;
  }
}
