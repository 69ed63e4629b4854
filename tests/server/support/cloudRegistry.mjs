// What the cloud code registers, read by registering it against a stand-in of Parse's Cloud API.

import { registerCloudCode } from '../../../server/cloud/index.mjs';

const classNameOf = (target) => (typeof target === 'string' ? target : target.className);

/** The names of the cloud functions, and the classes of the triggers, as `{ functions, triggers }`. */
export function cloudRegistry() {
  const functions = [];
  const triggers = [];
  const previous = globalThis.Parse;
  globalThis.Parse = {
    User: { className: '_User' },
    Installation: { className: '_Installation' },
    Cloud: new Proxy(
      {},
      {
        get: (_, kind) => (target) =>
          kind === 'define' ? functions.push(target) : triggers.push({ kind, className: classNameOf(target) }),
      },
    ),
  };
  try {
    registerCloudCode({ db: {}, settings: {} });
  } finally {
    globalThis.Parse = previous;
  }
  return { functions, triggers };
}
