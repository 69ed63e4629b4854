// Parse Server loads its schema anew for each request, and again for several steps of one request (five a request of
// the game's, on average): each load copies the columns and permissions of every class that its steps read out of the
// schema that the process keeps, which cost a player's request some 0.4 ms of the process's one thread, a tenth of all
// it costs. The steps that load it only read what a load gives (Parse Server hands one load to all of a request's steps
// that ask at once already), but for the columns that the database adapter adds to a class's own, which are the same
// whatever request adds them, and for the permissions of a class that protects fields by a pointer, below. And the
// schema kept changes only as a class does, in this process or, as a notice from the database tells it, in another:
// each change puts the whole schema in anew, or clears it, but for a class's permissions, which are set into it as it
// stands. So each storage adapter's load is kept for every request until the schema kept changes, and then loaded anew.

const SHARED = Symbol('shared');

// How many times the schema kept has changed, or a load has failed to read it again.
let changes = 0;

// The load kept for each storage adapter (the process's start has one of its own): the schema it was made of, by the
// changes before it, and the promise of it.
const kept = new WeakMap();

/**
 * Counts the changes of the schema kept in `SchemaCache`: each time it is put, deleted from or cleared, and each time a
 * class's permissions are written, which are set into it as it stands.
 */
function countChanges(SchemaController, SchemaCache) {
  for (const change of ['put', 'del', 'clear']) {
    const changeKept = SchemaCache[change];
    SchemaCache[change] = function (...args) {
      changes += 1;
      return changeKept.apply(this, args);
    };
  }
  // The rest of a class's change puts the schema in anew after its permissions: but for a change that fails after them
  // (an index refused, say), they would count in the other processes and not in this one.
  const setPermissions = SchemaController.prototype.setPermissions;
  SchemaController.prototype.setPermissions = function (...args) {
    return setPermissions.apply(this, args).finally(() => (changes += 1));
  };
}

/**
 * Parse Server empties a load whose reload from the database fails, which would leave every request that shares it
 * with no class, and so with no class permissions and no protected fields. The load keeps what it held, which is what
 * the schema kept still holds, and the next loads anew.
 */
function keepWhatAFailedReloadHeld(SchemaController) {
  const reload = SchemaController.prototype.reloadData;
  SchemaController.prototype.reloadData = function (options) {
    const held = this.schemaData;
    return reload.call(this, options).catch((error) => {
      this.schemaData = held;
      changes += 1;
      throw error;
    });
  };
}

/**
 * Whether a load holds a class that protects fields by a pointer (`userField:`): a query of such a class whose keys
 * leave the pointer out has Parse Server write the pointer into the load's permissions, for its answer to leave out,
 * and every later answer of the class would leave it out too. Such a load serves one request alone, as before.
 */
const protectsByPointer = (schema, SchemaCache) =>
  SchemaCache.all().some(({ className }) =>
    Object.keys(schema.schemaData[className]?.classLevelPermissions?.protectedFields ?? {}).some((key) =>
      key.startsWith('userField:'),
    ),
  );

/**
 * Has Parse Server's `DatabaseController` load the schema once for every request, until the schema kept in
 * `SchemaCache` changes. A load asked to clear it reads it from the database as before.
 */
export function shareLoadedSchemas(DatabaseController, SchemaController, SchemaCache) {
  const load = DatabaseController.prototype.loadSchema;
  if (load[SHARED]) return;
  countChanges(SchemaController, SchemaCache);
  keepWhatAFailedReloadHeld(SchemaController);
  DatabaseController.prototype.loadSchema = function (options = { clearCache: false }) {
    if (options.clearCache || this.schemaPromise) return load.call(this, options);
    const keptLoad = kept.get(this.adapter);
    if (keptLoad?.changes === changes) return keptLoad.schema;
    const before = changes;
    const schema = load.call(this, options);
    // A load that the schema changed under may hold what it was before, and one that filled it counts as such a
    // change: the next loads anew.
    const keep = (loaded) => {
      if (changes !== before || protectsByPointer(loaded, SchemaCache)) return;
      kept.set(this.adapter, { changes: before, schema });
    };
    schema.then(keep, () => {});
    return schema;
  };
  DatabaseController.prototype.loadSchema[SHARED] = true;
}
