// Parse Server loads its schema anew for each request, and again for several steps of one request (five a request of
// the game's, on average): each load copies every class's columns and permissions out of the schema that the process
// keeps, which cost a player's request some 0.3 ms of the process's one thread, a tenth of all it costs. The steps that
// load it only read what a load gives, but for what would be so whatever request wrote it (the columns that the
// database adapter adds to a class's own) and for the columns that a query leaves out by pointer permissions, which no
// class of the game's protects fields by; and Parse Server hands one load to all of a request's steps that ask at once
// already. And the schema kept changes only as a class does, in this process or, as a notice from the database tells
// it, in another: each change puts the whole schema in anew, or clears it, but for the permissions of a class, which
// are set into it as it stands. So each storage adapter's load is kept for every request until the schema kept
// changes, and then loaded anew.

const SHARED = Symbol('shared');

// How many times the schema kept has changed.
let changes = 0;

// The load kept for each storage adapter (the process's start has one of its own): the schema it was made of, by the
// changes before it, and the promise of it.
const kept = new WeakMap();

/**
 * Has Parse Server's `DatabaseController` load the schema once for every request, until the schema kept in
 * `SchemaCache` changes. A load asked to clear it reads it from the database as before.
 */
export function shareLoadedSchemas(DatabaseController, SchemaController, SchemaCache) {
  const load = DatabaseController.prototype.loadSchema;
  if (load[SHARED]) return;
  // Parse Server empties a load whose reload from the database fails, which would leave every request that shares it
  // with no class, and so with no class permissions and no protected fields. The load keeps what it held, which is
  // what the schema kept still holds, and the next loads anew as after a change.
  const reload = SchemaController.prototype.reloadData;
  SchemaController.prototype.reloadData = function (options) {
    const held = this.schemaData;
    return reload.call(this, options).catch((error) => {
      this.schemaData = held;
      changes += 1;
      throw error;
    });
  };
  // A class's permissions, once written, are set into the schema kept as it stands, which the rest of the change then
  // puts in anew: but for a change that fails after them (an index refused, say), they would count in the other
  // processes and not in this one.
  const setPermissions = SchemaController.prototype.setPermissions;
  SchemaController.prototype.setPermissions = function (...args) {
    return setPermissions.apply(this, args).finally(() => (changes += 1));
  };
  for (const change of ['put', 'del', 'clear']) {
    const changeKept = SchemaCache[change];
    SchemaCache[change] = function (...args) {
      changes += 1;
      return changeKept.apply(this, args);
    };
  }
  DatabaseController.prototype.loadSchema = function (options = { clearCache: false }) {
    if (options.clearCache || this.schemaPromise) return load.call(this, options);
    const keptLoad = kept.get(this.adapter);
    if (keptLoad?.changes === changes) return keptLoad.schema;
    const before = changes;
    const schema = load.call(this, options);
    // A load that the schema changed under, or that filled it, may hold what it was before: the next loads anew.
    const keep = () => changes === before && kept.set(this.adapter, { changes: before, schema });
    schema.then(keep, () => {});
    return schema;
  };
  DatabaseController.prototype.loadSchema[SHARED] = true;
}
