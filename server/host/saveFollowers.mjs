// Work that a save leaves to the process that took it, done before the save is answered, such as a won level's guild
// part that the save queued (database/winReports.mjs). Parse Server's handler of an update is followed, which each
// spelling of the route and each request inside a batch reaches: a trigger after the save would be reached too, but
// would have Parse Server read the row before every save of its class.

/**
 * `followers` are, by class, `{ follows, before, after }`: `follows(body)`, where there is one, tells whether a save
 * leaves them anything to do, so that a save that leaves nothing goes in as though none followed it; `before(objectId,
 * body)`, where there is one, reads what `after` needs of the row as it was, and `after(objectId, body, before)` runs
 * after a client's update of a row of the class went in. What `after` resolves to, where it is something, goes in the save's answer as its "SaveNotes": what the save
 * did not do that the game tells the player of. A follower that fails leaves the save's answer as it is; what it left
 * undone is the upkeep's.
 */
export function followSaves(ClassesRouter, followers, log) {
  const { handleUpdate } = ClassesRouter.prototype;
  ClassesRouter.prototype.handleUpdate = async function followedUpdate(request) {
    const className = this.className(request);
    if (!Object.hasOwn(followers, className)) return handleUpdate.call(this, request);
    const { follows, before, after } = followers[className];
    const body = request.body ?? {};
    if (follows && !follows(body)) return handleUpdate.call(this, request);
    const { objectId } = request.params;
    const failed = (error) => log('warn', `What a save of ${className} left was not done: ${error.message}`);
    const found = await before?.(objectId, body).catch(failed);
    const answer = await handleUpdate.call(this, request);
    const notes = await after(objectId, body, found).catch(failed);
    if (notes && answer?.response) answer.response = { ...answer.response, SaveNotes: notes };
    return answer;
  };
}
