// Request bodies are read here, as Parse Server would read them, but bounded in what they cost to read. A JSON text
// is measured before anything is built from it: a few bytes make a value, so a body of an allowed size could hold
// hundreds of thousands, and Parse Server walks each of them several times; and its walks are recursive, so a body
// nested too deeply would overflow the stack.

import { isUtf8 } from 'node:buffer';
import { OWN_BODY_ROUTERS } from './routeTable.mjs';

// The game's largest request is a veteran's whole record: at the largest inventory about 32 kB, with 1,600 values,
// nested 4 deep. These leave it ample headroom, and keep the work of any one request to a few milliseconds: bytes
// cost little to read, values much more.
export const BODY_LIMITS = { bytes: 2 * 1024 * 1024, values: 20_000, depth: 64 };

// The names that every object holds (`constructor`, `__proto__`, `toString`…), which name no class, row nor column of
// the game's: a table of ours looked up by one would answer with what every object holds.
const INHERITED = new Set(Object.getOwnPropertyNames(Object.prototype));
/** Whether a name that a request gives is one that every object holds. */
export const isInherited = (name) => INHERITED.has(name);

/**
 * Whether one of Parse Server's routers that read their own bodies takes the request, by its method and the first
 * segment of its path in any case.
 */
export function readsOwnBody(request) {
  // Those routers read the bodies of a few methods alone, so a request of another, such as every save, asks no more:
  // its path, which Express parses out of its address, is not read.
  const { method } = request;
  if (!OWN_BODY_METHODS.has(method)) return false;
  const [, router, ...rest] = request.path.split('/');
  const name = router.toLowerCase();
  return rest.length > 0 && Object.hasOwn(OWN_BODY_ROUTERS, name) && OWN_BODY_ROUTERS[name].includes(method);
}
const OWN_BODY_METHODS = new Set(Object.values(OWN_BODY_ROUTERS).flat());

const [QUOTE, BACKSLASH, OPEN_BRACE, CLOSE_BRACE, OPEN_BRACKET, CLOSE_BRACKET, COMMA] = [...'"\\{}[],'].map((sign) =>
  sign.charCodeAt(0),
);
const isSpace = (code) => code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;

// Where the string that opens at `start` ends: at its closing quote, the first that no backslash escapes.
function endOfString(bytes, start) {
  let at = start;
  for (;;) {
    at = bytes.indexOf(QUOTE, at + 1);
    if (at === -1) return bytes.length;
    let backslashes = 0;
    while (bytes[at - 1 - backslashes] === BACKSLASH) backslashes++;
    if (backslashes % 2 === 0) return at;
  }
}

/**
 * The values of a JSON text in UTF-8 (every object and list, and every member and item in them) and how deeply they
 * nest, counted on its bytes, in one pass that ends once either is past its bound. The signs counted are ASCII, which
 * no other character's bytes contain. A text that is not JSON gets some count, and fails later, when it is parsed.
 */
export function measureJson(bytes) {
  let [values, depth, deepest, justOpened] = [1, 0, 0, false];
  for (let at = 0; at < bytes.length && values <= BODY_LIMITS.values && deepest <= BODY_LIMITS.depth; at++) {
    const code = bytes[at];
    if (isSpace(code)) continue;
    // The first item of a list or member of an object follows its opening; each further one, a comma.
    if (justOpened && code !== CLOSE_BRACE && code !== CLOSE_BRACKET) values++;
    justOpened = code === OPEN_BRACE || code === OPEN_BRACKET;
    if (justOpened) deepest = Math.max(deepest, ++depth);
    else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) depth--;
    else if (code === COMMA) values++;
    else if (code === QUOTE) at = endOfString(bytes, at);
  }
  return { values, depth: deepest };
}

function faultOf({ values, depth }) {
  if (depth > BODY_LIMITS.depth) return { status: 400, message: 'The request is nested too deeply.' };
  if (values > BODY_LIMITS.values) return { status: 413, message: 'The request holds too many values.' };
  return undefined;
}

/** What is wrong with the size of a JSON text, as an HTTP status and a message, or undefined. */
export const faultOfJson = (text) => faultOf(measureJson(Buffer.from(text)));

const REFUSED = 'entity.refused';

/** An error that refuses a body, thrown while it is read. `answerRefusal` answers it. */
export function bodyRefusal(status, message, { code, headers = {} } = {}) {
  return Object.assign(new Error(message), { status, code, headers, type: REFUSED });
}

// A refused body is not read to its end: the connection is closed after the answer. A client still sending it would
// meet a reset there, and lose the answer, were it closed with bytes unread; so what arrives is dropped for a moment
// after the answer, up to a body's bound, or until the client stops.
const LINGER = { ms: 1000, bytes: BODY_LIMITS.bytes };

function lingerOnClose(request) {
  const { socket } = request;
  if (request.complete || !socket) return;
  socket.destroySoon = function closeOnceTheClientStops() {
    let dropped = 0;
    const close = () => this.destroy();
    const timer = setTimeout(close, LINGER.ms);
    this.once('close', () => clearTimeout(timer));
    this.once('end', close);
    this.on('data', (bytes) => {
      dropped += bytes.length;
      if (dropped > LINGER.bytes) close();
    });
    this.end();
    request.resume();
  };
}

export function answerRefusal(response, { status, code, headers, message }) {
  lingerOnClose(response.req);
  response
    .status(status)
    .set({ ...headers, Connection: 'close' })
    .json({ code, error: message });
}

// What weighs each request's body as it is read, and what its body measured once read, by the request: kept beside it
// rather than on it, since a property added to a request of the HTTP server costs several times what a lookup here does.
const weighers = new WeakMap();
const measuredBodies = new WeakMap();

/**
 * Has the reader of a request's body call `weigher.weighBytes(arrived)` as its bytes arrive, and
 * `weigher.weighBody(values)` once it has counted its values; each throws when the body is too heavy.
 */
export const weighBodyWith = (request, weigher) => weighers.set(request, weigher);

/** The `{ bytes, values }` of a request's body as it was read, or undefined where none was. */
export const measuredBodyOf = (request) => measuredBodies.get(request);

// Called with the whole body, inflated, before it is parsed. Another character set would hide the signs counted, and
// bytes that are no UTF-8 would be read as signs that the caller did not send.
function measureBody(request, response, bytes, charset) {
  const code = Parse.Error.INVALID_JSON;
  if (charset !== 'utf-8' || !isUtf8(bytes)) throw bodyRefusal(415, 'The request body must be UTF-8.', { code });
  const measured = measureJson(bytes);
  const fault = faultOf(measured);
  if (fault) throw bodyRefusal(fault.status, fault.message, { code });
  weighers.get(request)?.weighBody(measured.values);
  measuredBodies.set(request, { bytes: bytes.length, values: measured.values });
}

// The reader's own messages may quote the body; its refusals carry no code of Parse Server's.
function asRefusal(error) {
  if (error.type === REFUSED) return error;
  return bodyRefusal(
    error.status,
    error.status === 413 ? 'The request body is too large.' : 'The request body is not JSON.',
  );
}

// Weighs the body as its bytes arrive, beside the reader, which listens from the same moment. Past its shares it is
// answered at once, and the connection closed, rather than read to its end; past its bound, as too large, since no
// wait for room would take it.
function weighAsItArrives(request, response) {
  const weigher = weighers.get(request);
  if (!weigher) return;
  let arrived = 0;
  const weigh = (bytes) => {
    arrived += bytes.length;
    try {
      if (arrived > BODY_LIMITS.bytes) throw bodyRefusal(413, 'The request body is too large.');
      weigher.weighBytes(arrived);
    } catch (refusal) {
      request.off('data', weigh);
      if (!response.headersSent) answerRefusal(response, refusal);
    }
  };
  request.on('data', weigh);
}

/** Middleware for Parse Server's mount path, which answers a body that it refuses. */
export function jsonBody(express) {
  const read = express.json({ type: '*/*', limit: BODY_LIMITS.bytes, verify: measureBody });
  return (request, response, next) => {
    if (readsOwnBody(request)) return next();
    weighAsItArrives(request, response);
    read(request, response, (error) => {
      if (response.headersSent) return undefined;
      const isRefusal = error?.type === REFUSED || (error?.expose && error.status < 500);
      return isRefusal ? answerRefusal(response, asRefusal(error)) : next(error);
    });
  };
}
