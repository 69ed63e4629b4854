import assert from 'node:assert/strict';

export const pointerTo = ({ id }) => ({ __type: 'Pointer', className: '_User', objectId: id });

const PROOF_KEYS = {
  facebook: 'access_token',
  gpgames: 'auth_code',
  google: 'auth_code',
  siwa: 'idToken',
  gcenter: 'sig',
  xiaomi: 'login_token',
};
export const PROVIDERS = Object.keys(PROOF_KEYS);
export const standIn = (provider, id, provenId = id) => ({ id, [PROOF_KEYS[provider]]: `stand-in:${provenId}` });

/** Asserts that a request is refused with this error code, or with exactly this message. */
export function refused(request, reason, what) {
  return assert.rejects(request, typeof reason === 'number' ? { code: reason } : { message: reason }, what);
}

/**
 * Raw REST requests as nobody, as a player or with the master key. `settings` holds `appId`, `clientKey` and `port`
 * or `url`, and `masterKey` for `asMaster`.
 */
export class Client {
  constructor(settings, { id, token, master = false } = {}) {
    Object.assign(this, { settings, id, token, master });
  }

  asMaster() {
    return new Client(this.settings, { master: true });
  }

  /** The same caller, talking to another server process, at its own port whatever address the settings named. */
  via(port) {
    const { url, ...settings } = this.settings;
    return new Client({ ...settings, port }, this);
  }

  /** A refusal is thrown with the `code` of the answer, or else its HTTP status, and with the `status` itself. */
  async send(method, path, body, headers = {}) {
    const { port, url = `http://127.0.0.1:${port}/parse/`, appId, clientKey, masterKey } = this.settings;
    const response = await fetch(`${url}${path}`, {
      method,
      headers: {
        'X-Parse-Application-Id': appId,
        ...(this.master ? { 'X-Parse-Master-Key': masterKey } : { 'X-Parse-Client-Key': clientKey }),
        ...(this.token && { 'X-Parse-Session-Token': this.token }),
        // As the game gives every write an id of its own.
        ...(method !== 'GET' && { 'X-Parse-Request-Id': crypto.randomUUID() }),
        ...headers,
      },
      body: typeof body === 'string' || body instanceof Uint8Array ? body : JSON.stringify(body),
    });
    const answer = await response.json().catch(() => ({}));
    if (response.ok) return answer;
    const { status } = response;
    throw Object.assign(new Error(answer.error ?? answer.message), { code: answer.code ?? status, status });
  }

  query(className, where = {}, options = {}) {
    return this.send(
      'GET',
      `classes/${className}?${new URLSearchParams({ where: JSON.stringify(where), ...options })}`,
    );
  }

  async find(className, where, options) {
    return (await this.query(className, where, options)).results;
  }

  get(className, id) {
    return this.send('GET', `classes/${className}/${id}`);
  }

  async create(className, fields) {
    return (await this.send('POST', `classes/${className}`, fields)).objectId;
  }

  update(className, id, fields) {
    return this.send('PUT', `classes/${className}/${id}`, fields);
  }

  remove(className, id) {
    return this.send('DELETE', `classes/${className}/${id}`);
  }

  async call(name, params = {}) {
    return (await this.send('POST', `functions/${name}`, params)).result;
  }

  async callForJson(name, params) {
    return JSON.parse(await this.call(name, params));
  }

  record() {
    return this.get('_User', this.id);
  }

  save(fields) {
    return this.update('_User', this.id, fields);
  }

  /** Signs up, or logs in with `authData`, and returns the client of that session. */
  signUp(fields) {
    return this.#session('users', fields);
  }

  logIn(username, password) {
    return this.#session('login', { username, password });
  }

  /** A new guest with a named record. */
  async newPlayer(PlayerName, fields = {}) {
    const { sessionToken: token } = await this.callForJson('createAnonymous', { guid: crypto.randomUUID() });
    const { objectId: id } = await new Client(this.settings, { token }).send('GET', 'users/me');
    const player = new Client(this.settings, { id, token });
    await player.save({ PlayerName, PlayerLevel: 1, Gold: 0, Gem: 0, BoltSpark: 0, UserVersion: '2.11.2', ...fields });
    return player;
  }

  newPlayers(...names) {
    return Promise.all(names.map((name) => this.newPlayer(name)));
  }

  async #session(path, body) {
    const { objectId: id, sessionToken: token } = await this.send('POST', path, body);
    return new Client(this.settings, { id, token });
  }
}

/** Runs requests at once, and returns how many went through and the messages of those that did not. */
export async function race(requests) {
  const outcomes = await Promise.allSettled(requests);
  const failures = outcomes.filter(({ status }) => status === 'rejected').map(({ reason }) => reason.message);
  return { succeeded: outcomes.length - failures.length, refusals: [...new Set(failures)] };
}
