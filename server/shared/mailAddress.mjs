// The form of a mail address, as the game's e-mail fields check it: dot-separated words of letters, digits and the
// mailbox punctuation, an @, and two or more domain labels. No space, quote, colon or angle bracket, so that no text
// around an address can pass as one.

const WORD = "[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+";
const LABEL = '[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?';
export const MAIL_ADDRESS = new RegExp(`^${WORD}(?:\\.${WORD})*@${LABEL}(?:\\.${LABEL})+$`);
export const MAX_MAIL_ADDRESS_LENGTH = 254;

export const isMailAddress = (text) =>
  typeof text === 'string' && text.length <= MAX_MAIL_ADDRESS_LENGTH && MAIL_ADDRESS.test(text);
