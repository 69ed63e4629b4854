// HTTP spoken by hand over a socket, for clients that send slowly, hold a body half sent, or come from another
// loopback address (any of 127.0.0.0/8 reaches a server on 127.0.0.1).

import { request } from 'node:http';
import { connect } from 'node:net';

/** A connection from `from` to the port, with what it received, whether it closed, and promises of both events. */
export function openConnection(port, from = '127.0.0.1') {
  const socket = connect({ port, host: '127.0.0.1', localAddress: from });
  socket.setNoDelay(true);
  socket.on('error', () => {}); // a connection the server drops is an outcome, not a failure
  let [received, isClosed] = ['', false];
  socket.on('data', (data) => (received += data));
  const ended = new Promise((resolve) => socket.once('close', () => resolve((isClosed = true))));
  const opened = new Promise((resolve) => {
    socket.once('connect', () => resolve(true));
    socket.once('close', () => resolve(false));
  });
  return Object.assign(socket, { ended, opened, answer: () => received, isClosed: () => isClosed });
}

/** The head of a request to Parse Server's mount path, with the game's keys. */
export function requestHead({ method = 'POST', path, length, appId, clientKey, headers = {} }) {
  const lines = [
    `${method} /parse/${path} HTTP/1.1`,
    'Host: 127.0.0.1',
    `X-Parse-Application-Id: ${appId}`,
    `X-Parse-Client-Key: ${clientKey}`,
    'Content-Type: application/json',
    ...(length === undefined ? [] : [`Content-Length: ${length}`]),
    ...Object.entries(headers).map(([name, value]) => `${name}: ${value}`),
  ];
  return `${lines.join('\r\n')}\r\n\r\n`;
}

/** The status of the first answer that arrived on the connection, or undefined. */
export const statusOf = (received) => Number(/^HTTP\/1\.1 (\d{3})/.exec(received)?.[1]) || undefined;

/** Sends a text a character at a time, one every `interval` ms, until it is sent or the connection closes. */
export function trickle(socket, text, interval) {
  let at = 0;
  const timer = setInterval(() => {
    if (at === text.length || socket.destroyed) return clearInterval(timer);
    socket.write(text[at++]);
  }, interval);
  socket.once('close', () => clearInterval(timer));
}

/** Sends a whole POST from `from`, with a `session` where given, and resolves with its status and the message of a refusal. */
export function sendFrom(from, { port, path, body, appId, clientKey, session }) {
  const headers = {
    'X-Parse-Application-Id': appId,
    'X-Parse-Client-Key': clientKey,
    'Content-Type': 'application/json',
    ...(session && { 'X-Parse-Session-Token': session }),
  };
  return new Promise((resolve, reject) => {
    const options = { host: '127.0.0.1', port, localAddress: from, path: `/parse/${path}`, method: 'POST', headers };
    const sent = request(options, (answer) => {
      let text = '';
      answer.on('data', (data) => (text += data));
      answer.on('end', () => resolve({ status: answer.statusCode, message: JSON.parse(text).error }));
    });
    sent.on('error', reject);
    sent.end(body);
  });
}
