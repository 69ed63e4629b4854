// How much the process reads and parses at once, counted in the weight of the request bodies under way, from the
// moment their heads arrive until they are answered. A body weighs its bytes until it is read, and then the larger of
// its bytes and its values at BYTES_PER_VALUE each, since a value costs far more to parse and walk than a byte of
// text. A body that would take the weight past the process's share, or past its address's, is answered 503, so that
// many bodies at once cannot exhaust the memory, nor one address take the process's time from the others.

import { BUSY_MESSAGE, RETRY_AFTER } from '../database/busy.mjs';
import { answerRefusal, BODY_LIMITS, bodyRefusal } from './jsonBody.mjs';
import { address } from './limits.mjs';

export const BYTES_PER_VALUE = 64;
const HEAVIEST = Math.max(BODY_LIMITS.bytes, BODY_LIMITS.values * BYTES_PER_VALUE);
// Two of the heaviest bodies from one address at once, and thirty-two in all; of the game's own, dozens and hundreds.
export const BODIES_UNDER_WAY = { total: 32 * HEAVIEST, perAddress: 2 * HEAVIEST };

const busy = () =>
  bodyRefusal(503, BUSY_MESSAGE, {
    code: Parse.Error.REQUEST_LIMIT_EXCEEDED,
    headers: { 'Retry-After': String(RETRY_AFTER) },
  });

// A body that is compressed, or sent in chunks, may grow to the limit whatever it says first.
function weightOnArrival({ headers }) {
  const declared = Number(headers['content-length'] ?? 0);
  const isPlain = (headers['content-encoding'] ?? 'identity') === 'identity' && !headers['transfer-encoding'];
  return Math.min(isPlain ? declared : BODY_LIMITS.bytes, BODY_LIMITS.bytes);
}

/**
 * Middleware that holds each body's weight against both shares until its request is answered. It gives the request
 * `weighBody(values)`, for the reader to call once it has counted them, which throws when the body is too heavy.
 */
export function bodyBudget({ total, perAddress }) {
  let underWay = 0;
  const byAddress = new Map();
  const add = (address, weight) => {
    underWay += weight;
    const held = (byAddress.get(address) ?? 0) + weight;
    held > 0 ? byAddress.set(address, held) : byAddress.delete(address);
  };
  const fits = (address, weight) => underWay + weight <= total && (byAddress.get(address) ?? 0) + weight <= perAddress;

  return (request, response, next) => {
    const caller = address(request);
    let held = 0;
    const holdUpTo = (weight) => {
      if (weight <= held) return;
      if (!fits(caller, weight - held)) throw busy();
      add(caller, weight - held);
      held = weight;
    };
    try {
      holdUpTo(weightOnArrival(request));
    } catch (refusal) {
      return answerRefusal(response, refusal);
    }
    request.weighBody = (values) => holdUpTo(values * BYTES_PER_VALUE);
    response.once('close', () => add(caller, -held));
    next();
  };
}
