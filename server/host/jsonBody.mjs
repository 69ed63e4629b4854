// Request bodies are read here, as Parse Server would read them, but bounded in what they cost to read. A JSON text
// is measured before anything is built from it: a few bytes make a value, so a body of an allowed size could hold
// hundreds of thousands, and Parse Server walks each of them several times; and its walks are recursive, so a body
// nested too deeply would overflow the stack.

// The game's largest request is a veteran's whole record: at the largest inventory about 32 kB, with 1,600 values,
// nested 4 deep. These leave it ample headroom, and keep the work of any one request to a few milliseconds: bytes
// cost little to read, values much more.
export const BODY_LIMITS = { bytes: 2 * 1024 * 1024, values: 20_000, depth: 64 };

// Parse Server reads these itself: uploads as they come, and the password-reset form as a form.
const OWN_READERS = /^\/(files|apps)\//i;

const [QUOTE, BACKSLASH, OPEN_BRACE, CLOSE_BRACE, OPEN_BRACKET, CLOSE_BRACKET, COMMA] = [...'"\\{}[],'].map((sign) =>
  sign.charCodeAt(0),
);
const isSpace = (code) => code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;

/**
 * The values of a JSON text (every object and list, and every member and item in them) and how deeply they nest,
 * counted on the text, in one pass. A text that is not JSON gets some count, and fails later, when it is parsed.
 */
export function measureJson(text) {
  let [values, depth, deepest, inString, justOpened] = [1, 0, 0, false, false];
  for (let at = 0; at < text.length; at++) {
    const code = text.charCodeAt(at);
    if (inString) {
      if (code === BACKSLASH) at++;
      else if (code === QUOTE) inString = false;
      continue;
    }
    if (isSpace(code)) continue;
    // The first item of a list or member of an object follows its opening; each further one, a comma.
    if (justOpened && code !== CLOSE_BRACE && code !== CLOSE_BRACKET) values++;
    justOpened = code === OPEN_BRACE || code === OPEN_BRACKET;
    if (justOpened) deepest = Math.max(deepest, ++depth);
    else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) depth--;
    else if (code === COMMA) values++;
    else if (code === QUOTE) inString = true;
  }
  return { values, depth: deepest };
}

function faultOf({ values, depth }) {
  if (depth > BODY_LIMITS.depth) return { status: 400, message: 'The request is nested too deeply.' };
  if (values > BODY_LIMITS.values) return { status: 413, message: 'The request holds too many values.' };
  return undefined;
}

/** What is wrong with the size of a JSON text, as an HTTP status and a message, or undefined. */
export const faultOfJson = (text) => faultOf(measureJson(text));

const REFUSED = 'entity.refused';

/** An error that refuses a body, thrown while it is read. `answerRefusal` answers it. */
export function bodyRefusal(status, message, { code = Parse.Error.INVALID_JSON, headers = {} } = {}) {
  return Object.assign(new Error(message), { status, code, headers, type: REFUSED });
}

export function answerRefusal(response, { status, code, headers, message }) {
  response.status(status).set(headers).json({ code, error: message });
}

// Called with the whole body, inflated, before it is parsed. Another character set would hide the signs counted.
function measureBody(request, response, bytes, charset) {
  if (charset !== 'utf-8') throw bodyRefusal(415, 'The request body must be UTF-8.');
  const measured = measureJson(bytes.toString('utf8'));
  const fault = faultOf(measured);
  if (fault) throw bodyRefusal(fault.status, fault.message);
  request.weighBody?.(measured.values);
}

// The reader's own messages may quote the body.
function asRefusal(error) {
  if (error.type === REFUSED) return error;
  return bodyRefusal(
    error.status,
    error.status === 413 ? 'The request body is too large.' : 'The request body is not JSON.',
  );
}

/** Middleware for Parse Server's mount path, which answers a body that it refuses. */
export function jsonBody(express) {
  const read = express.json({ type: '*/*', limit: BODY_LIMITS.bytes, verify: measureBody });
  return (request, response, next) => {
    if (OWN_READERS.test(request.path)) return next();
    read(request, response, (error) => {
      const isRefusal = error?.type === REFUSED || (error?.expose && error.status < 500);
      return isRefusal ? answerRefusal(response, asRefusal(error)) : next(error);
    });
  };
}
