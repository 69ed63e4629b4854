// The rule for the names that players give, as the game's name fields apply it: letters of any script and the digits 0
// to 9, and a length that the field can hold. A player's name and a guild's differ only in length.
// Letters that draw nothing (the Hangul fillers) are left out, as a name holding them draws as another name, or as none.

import { lengthOf } from './sharedText.mjs';

export const NAME_LENGTH = { min: 3, max: 12 };
const DRAWN_LETTER = String.raw`[\p{L}--\p{Default_Ignorable_Code_Point}]`;
/** One letter of those that a name may hold. The game's name rule is made from it. */
export const NAME_LETTER = new RegExp(`^${DRAWN_LETTER}$`, 'v');
const LETTERS_AND_DIGITS = new RegExp(`^[${DRAWN_LETTER}0-9]+$`, 'v');

export function isValidName(name, { min, max }) {
  return typeof name === 'string' && lengthOf(name) >= min && lengthOf(name) <= max && LETTERS_AND_DIGITS.test(name);
}

/** Whether a text is one that a name may hold: letters and digits alone, of any length. */
export const holdsNameLetters = (text) => LETTERS_AND_DIGITS.test(text);

export const isValidPlayerName = (name) => isValidName(name, NAME_LENGTH);

/** The name to show of a record: its own when it keeps the rule, else none, as for a player yet to choose one. */
export const shownPlayerName = (name) => (isValidPlayerName(name) ? name : '');
