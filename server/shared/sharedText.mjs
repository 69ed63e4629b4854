// The rule for a text that one player writes and others read, such as a chat line or a guild's description. The game's
// fields take neither line breaks nor controls, and its labels draw characters one after another, so a shared text
// holds only what draws as itself: no controls, line or paragraph separators, invisible formatting (which hides text
// or turns it around) or halves of a character, and no more combining marks on one character than a language needs.

export const MOST_MARKS_ON_A_CHARACTER = 3;

/** What a shared text may not hold; the game's tables are made from these rules (tools/unicode/tables.mjs). */
export const UNDRAWABLE = /[\p{Cc}\p{Zl}\p{Zp}\p{Cf}\p{Cs}]/u;
/** A combining mark, drawn on the character before it. */
export const MARK = /\p{M}/u;
const TOO_MANY_MARKS = new RegExp(`${MARK.source}{${MOST_MARKS_ON_A_CHARACTER + 1}}`, 'u');

export const isDrawableText = (text) =>
  typeof text === 'string' && !UNDRAWABLE.test(text) && !TOO_MANY_MARKS.test(text);
