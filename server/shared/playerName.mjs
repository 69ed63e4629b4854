// The rule for the names that players give, as the game's name fields apply it: letters of any script and the digits 0
// to 9, and a length in UTF-16 units that the field can hold. A player's name and a guild's differ only in length.

export const NAME_LENGTH = { min: 3, max: 12 };
const LETTERS_AND_DIGITS = /^[\p{L}0-9]+$/u;

export function isValidName(name, { min, max }) {
  return typeof name === 'string' && name.length >= min && name.length <= max && LETTERS_AND_DIGITS.test(name);
}

export const isValidPlayerName = (name) => isValidName(name, NAME_LENGTH);

/** The name to show of a record: its own when it keeps the rule, else none, as for a player yet to choose one. */
export const shownPlayerName = (name) => (isValidPlayerName(name) ? name : '');
