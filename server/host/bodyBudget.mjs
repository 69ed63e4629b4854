// How much the process reads and parses at once, counted in the weight of the request bodies under way, from the
// moment their heads arrive until they are answered. A body weighs its bytes until it is read, and then the larger of
// its bytes and its values at BYTES_PER_VALUE each, since a value costs far more to parse and walk than a byte of
// text. A body that would take the weight past the process's share, or past its address's, is answered 503, so that
// many bodies at once cannot exhaust the memory, nor one address take the process's time from the others.

import { BUSY_MESSAGE, RETRY_AFTER } from '../database/busy.mjs';
import { answerRefusal, BODY_LIMITS, bodyRefusal, readsOwnBody, weighBodyWith } from './jsonBody.mjs';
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

// A body under way, from the moment its head arrives until its request is answered, with what it holds of each share.
// Its reader weighs it by `weighBytes` and `weighBody` (jsonBody.mjs).
class Body {
  held = { address: 0, process: 0 };
  isCut = false;

  constructor(budget, caller, response) {
    this.budget = budget;
    this.caller = caller;
    this.response = response;
  }

  stopArriving() {
    const { arriving } = this.budget;
    const bodies = arriving.get(this.caller);
    bodies?.delete(this);
    if (bodies?.size === 0) arriving.delete(this.caller);
  }

  release() {
    const { budget, held } = this;
    budget.byAddress.add(this.caller, -held.address);
    budget.inAll -= held.process;
    held.address = held.process = 0;
    this.stopArriving();
  }

  holdUpTo(ofAddress, ofProcess = ofAddress) {
    if (this.isCut) throw busy();
    const { budget, caller, held } = this;
    const moreOfAddress = Math.max(0, ofAddress - held.address);
    const moreOfProcess = Math.max(0, ofProcess - held.process);
    if (!budget.byAddress.fits(caller, moreOfAddress)) throw busy();
    while (budget.inAll + moreOfProcess > budget.total) if (!budget.cutOneFor(caller, moreOfProcess)) throw busy();
    budget.byAddress.add(caller, moreOfAddress);
    budget.inAll += moreOfProcess;
    held.address += moreOfAddress;
    held.process += moreOfProcess;
  }

  cut() {
    this.isCut = true;
    this.release();
    if (!this.response.headersSent) answerRefusal(this.response, busy());
  }

  weighBytes(arrived) {
    this.holdUpTo(arrived);
  }

  weighBody(values) {
    this.stopArriving();
    this.holdUpTo(values * BYTES_PER_VALUE);
  }
}

// What the bodies under way hold of the process's share and of their addresses'.
class Budget {
  inAll = 0;
  // The bodies still arriving, by address: each with what it holds, and how to cut it off.
  arriving = new Map();

  constructor({ total, perAddress }) {
    this.total = total;
    this.byAddress = new Share(perAddress);
  }

  // Cuts off the heaviest body still arriving from the address that holds the most by such bodies, where that is more
  // than `caller` would hold with `more`; tells whether there was one.
  cutOneFor(caller, more) {
    const own = weightOf(this.arriving.get(caller)) + more;
    let heaviest;
    for (const [key, bodies] of this.arriving) {
      const weight = weightOf(bodies);
      if (key !== caller && weight > own && weight > (heaviest?.weight ?? 0)) heaviest = { bodies, weight };
    }
    if (!heaviest) return false;
    [...heaviest.bodies].reduce((a, b) => (b.held.process > a.held.process ? b : a)).cut();
    return true;
  }
}

/**
 * Middleware that holds each body's weight against both shares until its request is answered: of its address's, what
 * its head declares from the moment it arrives, so that one address cannot make the process read more than its share;
 * of the process's, what has arrived, so that bodies only declared and sent slowly, from however many addresses, take
 * nobody else's. Where the process's share is full, a body takes the place of one still arriving from the address whose
 * arriving bodies hold the most, where they hold more than its own would: so that many addresses that each fill their
 * share and hold back their last bytes shut out nobody but themselves. It has the reader weigh the request's body
 * (`weighBodyWith`) as its bytes arrive and once it has counted its values; each weighing throws when the body is too
 * heavy.
 */
export function bodyBudget(shares) {
  const budget = new Budget(shares);
  return (request, response, next) => {
    const body = new Body(budget, address(request), response);
    try {
      body.holdUpTo(declaredWeight(request), arrivingWeight(request));
    } catch (refusal) {
      return answerRefusal(response, refusal);
    }
    const { arriving } = budget;
    arriving.set(body.caller, (arriving.get(body.caller) ?? new Set()).add(body));
    weighBodyWith(request, body);
    response.once('close', () => body.release());
    next();
  };
}
