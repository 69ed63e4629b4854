// The yardstick of the load benchmark: Parse Server with none of our cloud code, schema or database triggers.
//
//   node bareServer.mjs HOME DATABASE_URL

import { once } from 'node:events';
import { loadLibraries } from '../../../server/host/Backend.mjs';
import { parseOptions, takeDriverOptions } from '../../../server/host/parseOptions.mjs';
import { readSettings } from '../../../server/host/settings.mjs';

const { express, parse, StorageAdapter } = await loadLibraries();
const app = express();
const http = app.listen(0, '127.0.0.1');
await once(http, 'listening');
const { port } = http.address();

const [home, databaseUrl] = process.argv.slice(2);
const settings = { ...readSettings(home), databaseUrl };
const parseServer = new parse.ParseServer(parseOptions(settings, port, () => {}, parse));
takeDriverOptions(parseServer, settings, StorageAdapter);
const server = await parseServer.start();
app.use('/parse', server.app);
console.log(`Listening on 127.0.0.1:${port}\nready`);
