// Versions of the game, such as "2.11.2".

/** The version of the game in this tree, which a new backend publishes. */
export const GAME_VERSION = '2.11.2';

export const isVersion = (text) => /^\d+(\.\d+)*$/.test(text);
export const isOlder = (version, other) => version.localeCompare(other, 'en', { numeric: true }) < 0;
