// Every refusal is answered as the game reads one, JSON with a code and a text, whichever layer gives it: our checks,
// Parse Server's routers and middleware (some of which answer with a text or a JSON without a code), Express's own
// answer to a path that nothing takes, and the HTTP server's to a request whose head it cannot read.

import { STATUS_CODES } from 'node:http';

// Parse's codes for the statuses that are given without one.
const CODE_OF_STATUS = {
  400: 'INVALID_JSON',
  401: 'OPERATION_FORBIDDEN',
  403: 'OPERATION_FORBIDDEN',
  404: 'INVALID_JSON',
  405: 'INVALID_JSON',
  413: 'OBJECT_TOO_LARGE',
  414: 'OBJECT_TOO_LARGE',
  415: 'INVALID_JSON',
  429: 'CONNECTION_FAILED',
  431: 'OBJECT_TOO_LARGE',
};
const codeOf = (status) =>
  Parse.Error[CODE_OF_STATUS[status] ?? (status >= 500 ? 'INTERNAL_SERVER_ERROR' : 'INVALID_JSON')];
const MESSAGE_OF_STATUS = {
  403: 'Only the master key may send this request.',
  404: 'No route takes this request.',
  431: 'The request head is too large.',
};
const messageOf = (status) => MESSAGE_OF_STATUS[status] ?? `${STATUS_CODES[status] ?? 'Refused'}.`;

// A refusal's body is short: a longer one is no refusal of ours to mend.
const LONGEST_READ = 4096;

// What a refusal's body says: the JSON it is, or a short line of text, as one; not a page.
function readAnswer(chunk) {
  if (chunk === undefined || chunk === null || chunk.length > LONGEST_READ) return undefined;
  const text = String(chunk);
  try {
    const answer = JSON.parse(text);
    return typeof answer === 'object' && answer !== null ? answer : undefined;
  } catch {
    return /^[^<\n]{1,200}$/.test(text) ? { error: text } : undefined;
  }
}

/** A refusal of `status` for the checks to throw, with the code and the text that it has as an answer. */
export const refusalOf = (status) => Object.assign(new Parse.Error(codeOf(status), messageOf(status)), { status });

/** The answer to a refusal of `status`, as JSON; with `message` in place of the status's own where one is given. */
export function refusalBody(status, message = messageOf(status)) {
  return JSON.stringify({ code: codeOf(status), error: message });
}

/**
 * Has each refusal that the response ends with carry a code: one that comes without is given the status's, and keeps
 * its text where it is JSON with one. Tells `counted(status, code)` of each.
 */
export function answerRefusalsAsJson(response, counted) {
  const end = response.end;
  response.end = function (chunk, encoding, callback) {
    if (this.statusCode < 400 || this.headersSent || typeof chunk === 'function') {
      return end.call(this, chunk, encoding, callback);
    }
    const answer = readAnswer(chunk);
    const hasCode = typeof answer?.code === 'number';
    counted(this.statusCode, hasCode ? answer.code : codeOf(this.statusCode));
    if (hasCode) return end.call(this, chunk, encoding, callback);
    const body = refusalBody(this.statusCode, typeof answer?.error === 'string' ? answer.error : undefined);
    this.setHeader('Content-Type', 'application/json; charset=utf-8');
    this.setHeader('Content-Length', Buffer.byteLength(body));
    return end.call(this, body, 'utf8', typeof encoding === 'function' ? encoding : callback);
  };
}

/**
 * Answers a request whose head the HTTP server could not read (too large: 431, or malformed: 400) in JSON, where it
 * would answer with a bare status, and closes the connection; and one that expects what the server does not know (an
 * `Expect` but `100-continue`, 417), which it would answer with a bare status too; and a request for a tunnel
 * (`CONNECT`), which it would end without an answer (405).
 */
export function answerUnreadableHeads(server) {
  server.on('connect', (request, socket) => {
    const body = refusalBody(405, 'No route takes this request.');
    socket.on('error', () => socket.destroy());
    socket.end(
      `HTTP/1.1 405 ${STATUS_CODES[405]}\r\nContent-Type: application/json; charset=utf-8\r\n` +
        `Content-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`,
    );
  });
  server.on('checkExpectation', (request, response) => {
    const body = refusalBody(417);
    response.writeHead(417, {
      'Content-Type': 'application/json; charset=utf-8',
      'Content-Length': Buffer.byteLength(body),
    });
    response.end(body);
  });
  server.on('clientError', (error, socket) => {
    if (!socket.writable || error.code === 'ECONNRESET') return socket.destroy();
    const status = error.code === 'HPE_HEADER_OVERFLOW' ? 431 : error.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? 408 : 400;
    const body = refusalBody(status);
    socket.end(
      `HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\nContent-Type: application/json; charset=utf-8\r\n` +
        `Content-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`,
    );
  });
}

/**
 * Refuses a request of HTTP/1.1 that names no host, as HTTP has it, in JSON: the HTTP server, which would refuse it
 * with a bare status, is told to leave it to this.
 */
export function refuseWithoutHost(request, response, next) {
  const isHttp11 = request.httpVersionMajor === 1 && request.httpVersionMinor === 1;
  if (!isHttp11 || request.headers.host !== undefined) return next();
  const body = refusalBody(400, 'The request names no host.');
  response.writeHead(400, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    Connection: 'close',
  });
  return response.end(body);
}
