// Auth adapters for the outside identities, under the names and with the keys that the game sends.

import { SIGN_IN_SERVICES } from '../database/logins.mjs';

async function stockAdapter(name, options) {
  const { default: adapters } = await import('parse-server/lib/Adapters/Auth/index.js');
  return adapters.loadAuthAdapter(name, { [name]: options }).adapter;
}

// `proof` names the credential's key. `verify` asks the real service, through Parse Server's own adapter.
const SERVICES = {
  facebook: {
    proof: 'access_token',
    async verify({ id, access_token }, options) {
      const adapter = await stockAdapter('facebook', options);
      await adapter.validateAppId(options.appIds, { id, access_token }, options);
      await adapter.validateAuthData({ id, access_token }, options);
    },
  },
  gpgames: {
    proof: 'auth_code',
    async verify({ id, auth_code }, options) {
      await (await stockAdapter('gpgames', options)).beforeFind({ id, code: auth_code });
    },
  },
  siwa: {
    proof: 'idToken',
    async verify({ id, idToken }, options) {
      await (await stockAdapter('apple', options)).validateAuthData({ id, token: idToken }, options);
    },
  },
  gcenter: { proof: 'sig' },
  google: { proof: 'auth_code' },
  xiaomi: { proof: 'login_token' },
};

const unserved = SIGN_IN_SERVICES.filter((name) => !Object.hasOwn(SERVICES, name));
if (unserved.length > 0 || Object.keys(SERVICES).length !== SIGN_IN_SERVICES.length) {
  throw new Error(`The sign-in services of the schema and of the adapters differ: ${unserved}`);
}

function adapterFor(name, { standInIdentities, signIn }) {
  const { proof, verify } = SERVICES[name];
  const serviceOptions = verify && signIn[name];
  const rejected = () => new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, `The ${name} credential is not valid.`);
  return {
    enabled: Boolean(standInIdentities || serviceOptions),

    // Parse Server lays these functions over its own adapter of the same name and calls this one first. Its
    // `beforeFind` cannot be overridden in the usual way, and demands other keys than the game sends.
    validateOptions() {
      this.beforeFind = undefined;
    },

    async validateAuthData(credential) {
      const { id } = credential;
      if (!id || typeof id !== 'string') throw rejected();
      const isStandIn = standInIdentities && credential[proof] === `stand-in:${id}`;
      if (!isStandIn) {
        if (!serviceOptions) throw rejected();
        await verify(credential, serviceOptions).catch(() => Promise.reject(rejected()));
      }
      return { save: { id } }; // the proof itself is never stored
    },
  };
}

export function authAdapters(settings) {
  return Object.fromEntries(SIGN_IN_SERVICES.map((name) => [name, adapterFor(name, settings)]));
}
