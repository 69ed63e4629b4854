// The rule for a text that one player writes and others read, such as a chat line or a guild's description. The game's
// fields take neither line breaks nor controls, and its labels draw characters one after another, so a shared text
// holds only what draws as itself: no controls, line or paragraph separators, invisible formatting (which hides text
// or turns it around) or halves of a character, and no more combining marks on one character than a language needs.

export const MOST_MARKS_ON_A_CHARACTER = 3;

/**
 * The Unicode version of these rules. The game's tables are made from them by the Node that builds it, and the server
 * judges by its own Node's, so both must know this one: else one side takes a newly assigned mark or letter that the
 * other refuses.
 */
export const UNICODE_VERSION = '17.0';

/** What differs between these rules and a Node that knows `version` of Unicode, in a sentence; none when they agree. */
export function unicodeDifference(version = process.versions.unicode) {
  if (version === UNICODE_VERSION) return undefined;
  return `The rules for shared texts are of Unicode ${UNICODE_VERSION}, and this Node knows Unicode ${version}.`;
}

/** What a shared text may not hold; the game's tables are made from these rules (tools/unicode/tables.mjs). */
export const UNDRAWABLE = /[\p{Cc}\p{Zl}\p{Zp}\p{Cf}\p{Cs}]/u;
/** A combining mark, drawn on the character before it. */
export const MARK = /\p{M}/u;
const TOO_MANY_MARKS = new RegExp(`${MARK.source}{${MOST_MARKS_ON_A_CHARACTER + 1}}`, 'u');

const isDrawableText = (text) => typeof text === 'string' && !UNDRAWABLE.test(text) && !TOO_MANY_MARKS.test(text);

/**
 * A text's length, as the game's fields count what they take: in UTF-16 units, so that a character beyond the basic
 * plane counts two and a mark one. Names and shared texts are counted alike.
 */
export const lengthOf = (text) => text.length;

// Spaces of every width, the letters that draw nothing (the Hangul fillers) and the Braille pattern of no dots.
const DRAWS_NOTHING = /^[\p{White_Space}\p{Default_Ignorable_Code_Point}\u2800]*$/v;
/** Whether a text would show nothing where it is drawn, as a chat line of spaces alone would. */
export const drawsNothing = (text) => DRAWS_NOTHING.test(text);

/** A text that other players may read, of at most `longest` units. */
export const isSharedText = (text, longest) => isDrawableText(text) && lengthOf(text) <= longest;
