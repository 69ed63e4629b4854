// What a player's answer hides of the rows of some classes, hidden where Parse Server answers a find or a get of a
// class: its own handlers of those routes, which each spelling of them and each request inside a batch reaches. A
// trigger after a find made an object of each row and a row of each object again, which took more of the server's
// time than the query itself. An include reaches no such class, since a query includes only by the schema's pointer
// columns (queryForm.mjs) and none points to one.

import { CLASSES } from '../database/schema.mjs';

// By class, `(db, rows, user) => promise` that changes the rows in place before they are answered: its `hider` of its
// `hidden` columns (database/schema.mjs).
const hiders = Object.fromEntries(
  Object.entries(CLASSES)
    .filter(([, { hider }]) => hider)
    .map(([className, { hider, hidden }]) => [
      className,
      (db, rows, user) => hider(db, rows, user, Object.keys(hidden)),
    ]),
);

/** Hides in the answers of the classes' routes what each class hides, read through `db`. The master key sees all. */
export function hideInAnswers(ClassesRouter, db) {
  const { handleFind, handleGet } = ClassesRouter.prototype;
  const hiderOf = (router, request) => {
    const className = router.className(request);
    return request.auth?.isMaster || !Object.hasOwn(hiders, className) ? undefined : hiders[className];
  };
  Object.assign(ClassesRouter.prototype, {
    async handleFind(request) {
      const answer = await handleFind.call(this, request);
      await hiderOf(this, request)?.(db, answer.response.results, request.auth.user);
      return answer;
    },
    async handleGet(request) {
      const answer = await handleGet.call(this, request);
      await hiderOf(this, request)?.(db, [answer.response], request.auth.user);
      return answer;
    },
  });
}
