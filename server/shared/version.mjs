// Versions of the game, such as "2.11.2".

/** The version of the game in this tree, which a new backend publishes. */
export const GAME_VERSION = '2.11.2';

export const isVersion = (text) => /^\d+(\.\d+)*$/.test(text);
// One collator for every comparison: a comparison that names its locale and options makes one of its own each time,
// which costs a save more than the rest of its version's check.
const byNumbers = new Intl.Collator('en', { numeric: true });
export const isOlder = (version, other) => byNumbers.compare(version, other) < 0;
