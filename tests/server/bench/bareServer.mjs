// The yardstick of the load benchmark: Parse Server on the backend's database, with none of our cloud code.

import { once } from 'node:events';
import { loadLibraries } from '../../../server/host/Backend.mjs';
import { parseOptions } from '../../../server/host/parseOptions.mjs';
import { readSettings } from '../../../server/host/settings.mjs';

const { express, parse } = await loadLibraries();
const app = express();
const http = app.listen(0, '127.0.0.1');
await once(http, 'listening');
const { port } = http.address();

const server = await new parse.ParseServer(parseOptions(readSettings(process.argv[2]), port, () => {}, parse)).start();
app.use('/parse', server.app);
console.log(`Listening on 127.0.0.1:${port}\nready`);
