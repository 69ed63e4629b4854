// What a player's answer hides of the rows of some classes, hidden where Parse Server answers a find or a get of a
// class: its own handlers of those routes, which each spelling of them and each request inside a batch reaches. A
// trigger after a find made an object of each row and a row of each object again, which took more of the server's
// time than the query itself. An include reaches no such class, since a query includes only by the schema's pointer
// columns (queryForm.mjs) and none points to one.

/**
 * `hiders` are, by class, `(rows, user) => promise` that change the rows in place before they are answered. The master
 * key sees the rows whole.
 */
export function hideInAnswers(ClassesRouter, hiders) {
  const { handleFind, handleGet } = ClassesRouter.prototype;
  const hiderOf = (router, request) => {
    const className = router.className(request);
    return request.auth?.isMaster || !Object.hasOwn(hiders, className) ? undefined : hiders[className];
  };
  Object.assign(ClassesRouter.prototype, {
    async handleFind(request) {
      const answer = await handleFind.call(this, request);
      await hiderOf(this, request)?.(answer.response.results, request.auth.user);
      return answer;
    },
    async handleGet(request) {
      const answer = await handleGet.call(this, request);
      await hiderOf(this, request)?.([answer.response], request.auth.user);
      return answer;
    },
  });
}
