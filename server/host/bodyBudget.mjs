// How much the process reads and parses at once, counted in the weight of the request bodies under way, from the
// moment their heads arrive until they are answered. A body weighs its bytes until it is read, and then the larger of
// its bytes and its values at BYTES_PER_VALUE each, since a value costs far more to parse and walk than a byte of
// text. A body that would take the weight past the process's share, or past its address's, is answered 503, so that
// many bodies at once cannot exhaust the memory, nor one address take the process's time from the others.

import { BUSY_MESSAGE, RETRY_AFTER } from '../database/busy.mjs';
import { answerRefusal, BODY_LIMITS, bodyRefusal, readsOwnBody } from './jsonBody.mjs';
import { address } from './limits.mjs';

export const BYTES_PER_VALUE = 64;
/** The weight of a body once read, of its `bytes` and its `values`. */
export const bodyWeight = ({ bytes, values }) => Math.max(bytes, values * BYTES_PER_VALUE);
const HEAVIEST = bodyWeight(BODY_LIMITS);
// Two of the heaviest bodies from one address at once, and thirty-two in all; of the game's own, dozens and hundreds.
export const BODIES_UNDER_WAY = { total: 32 * HEAVIEST, perAddress: 2 * HEAVIEST };

const busy = () =>
  bodyRefusal(503, BUSY_MESSAGE, {
    code: Parse.Error.REQUEST_LIMIT_EXCEEDED,
    headers: { 'Retry-After': String(RETRY_AFTER) },
  });

// What a body's head says it may grow to: a compressed body, or one sent in chunks, to the limit whatever it says first.
function declaredWeight({ headers }) {
  const declared = Number(headers['content-length'] ?? 0);
  const isPlain = !isCompressed(headers) && !headers['transfer-encoding'];
  return Math.min(isPlain ? declared : BODY_LIMITS.bytes, BODY_LIMITS.bytes);
}

const isCompressed = (headers) => (headers['content-encoding'] ?? 'identity') !== 'identity';

// What a body holds of the process's share as its head arrives: nothing where its bytes are counted as they arrive,
// and what it may grow to where they are not (a body that is inflated as it is read, or one that Parse Server reads).
const arrivingWeight = (request) =>
  isCompressed(request.headers) || readsOwnBody(request) ? declaredWeight(request) : 0;

// The weight that each key holds of a share.
class Share {
  #limit;
  #held = new Map();

  constructor(limit) {
    this.#limit = limit;
  }

  fits(key, weight) {
    return (this.#held.get(key) ?? 0) + weight <= this.#limit;
  }

  add(key, weight) {
    const held = (this.#held.get(key) ?? 0) + weight;
    held > 0 ? this.#held.set(key, held) : this.#held.delete(key);
  }
}

// The weight of the process's share that bodies hold.
const weightOf = (bodies) => [...(bodies ?? [])].reduce((sum, { held }) => sum + held.process, 0);

/**
 * Middleware that holds each body's weight against both shares until its request is answered: of its address's, what
 * its head declares from the moment it arrives, so that one address cannot make the process read more than its share;
 * of the process's, what has arrived, so that bodies only declared and sent slowly, from however many addresses, take
 * nobody else's. Where the process's share is full, a body takes the place of one still arriving from the address whose
 * arriving bodies hold the most, where they hold more than its own would: so that many addresses that each fill their
 * share and hold back their last bytes shut out nobody but themselves. It gives the request `weighBytes(arrived)`, for
 * the reader to call as the bytes arrive, and `weighBody(values)`, for it to call once it has counted them; each
 * throws when the body is too heavy.
 */
export function bodyBudget({ total, perAddress }) {
  const byAddress = new Share(perAddress);
  let inAll = 0;
  // The bodies still arriving, by address: each with what it holds, and how to cut it off.
  const arriving = new Map();

  // Cuts off the heaviest body still arriving from the address that holds the most by such bodies, where that is more
  // than `caller` would hold with `more`; tells whether there was one.
  const cutOneFor = (caller, more) => {
    const own = weightOf(arriving.get(caller)) + more;
    let heaviest;
    for (const [key, bodies] of arriving) {
      const weight = weightOf(bodies);
      if (key !== caller && weight > own && weight > (heaviest?.weight ?? 0)) heaviest = { bodies, weight };
    }
    if (!heaviest) return false;
    [...heaviest.bodies].reduce((a, b) => (b.held.process > a.held.process ? b : a)).cut();
    return true;
  };

  return (request, response, next) => {
    const caller = address(request);
    const body = { held: { address: 0, process: 0 } };
    const { held } = body;
    const stopArriving = () => {
      const bodies = arriving.get(caller);
      bodies?.delete(body);
      if (bodies?.size === 0) arriving.delete(caller);
    };
    const release = () => {
      byAddress.add(caller, -held.address);
      inAll -= held.process;
      held.address = held.process = 0;
      stopArriving();
    };
    const holdUpTo = (ofAddress, ofProcess = ofAddress) => {
      if (body.isCut) throw busy();
      const more = { address: Math.max(0, ofAddress - held.address), process: Math.max(0, ofProcess - held.process) };
      if (!byAddress.fits(caller, more.address)) throw busy();
      while (inAll + more.process > total) if (!cutOneFor(caller, more.process)) throw busy();
      byAddress.add(caller, more.address);
      inAll += more.process;
      held.address += more.address;
      held.process += more.process;
    };
    body.cut = () => {
      body.isCut = true;
      release();
      if (!response.headersSent) answerRefusal(response, busy());
    };
    try {
      holdUpTo(declaredWeight(request), arrivingWeight(request));
    } catch (refusal) {
      return answerRefusal(response, refusal);
    }
    arriving.set(caller, (arriving.get(caller) ?? new Set()).add(body));
    request.weighBytes = (arrived) => holdUpTo(arrived);
    request.weighBody = (values) => {
      stopArriving();
      holdUpTo(values * BYTES_PER_VALUE);
    };
    response.once('close', release);
    next();
  };
}
