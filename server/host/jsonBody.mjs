// Request bodies are read here, as Parse Server would read them, so that one nested too deeply is refused before the
// server's recursive walks through it overflow the stack.

// Far deeper than anything the game sends, and far from where the stack ends.
const MAX_DEPTH = 64;
// Parse Server reads these itself: uploads as they come, and the password-reset form as a form.
const OWN_READERS = /^\/(files|apps)\//i;

export const isTooDeep = (depth) => depth > MAX_DEPTH;

/** Each object and list within a value, outer ones first, with its depth: the value's own is 1. */
export function* nestedObjects(value) {
  const pending = [[value, 1]];
  while (pending.length > 0) {
    const [next, depth] = pending.pop();
    if (typeof next !== 'object' || next === null) continue;
    yield [next, depth];
    for (const inner of Object.values(next)) pending.push([inner, depth + 1]);
  }
}

function isNestedTooDeeply(value) {
  for (const [, depth] of nestedObjects(value)) if (isTooDeep(depth)) return true;
  return false;
}

/** Middleware for Parse Server's mount path. Errors of malformed bodies carry their HTTP `status`. */
export function jsonBody(express, limit) {
  const read = express.json({ type: '*/*', limit });
  return (request, response, next) => {
    if (OWN_READERS.test(request.path)) return next();
    read(request, response, (error) => {
      if (error) return next(error);
      if (!isNestedTooDeeply(request.body)) return next();
      response.status(400).json({ code: Parse.Error.INVALID_JSON, error: 'The request is nested too deeply.' });
    });
  };
}
