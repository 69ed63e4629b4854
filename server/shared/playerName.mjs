// The rule for a player's name, as the game's naming screen applies it: letters and digits, and a length in UTF-16
// units that the name field can hold.

export const NAME_LENGTH = { min: 3, max: 12 };
const LETTERS_AND_DIGITS = /^[\p{L}0-9]+$/u;

export function isValidPlayerName(name) {
  return (
    typeof name === 'string' &&
    name.length >= NAME_LENGTH.min &&
    name.length <= NAME_LENGTH.max &&
    LETTERS_AND_DIGITS.test(name)
  );
}

/** The name to show of a record: its own when it keeps the rule, else none, as for a player yet to choose one. */
export const shownPlayerName = (name) => (isValidPlayerName(name) ? name : '');
