// The envelope shared with the game: base64 of a random vector followed by AES-128-CBC cipher text.

import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';

const ALGORITHM = 'aes-128-cbc';
const BLOCK_SIZE = 16;

const deriveKey = (password, vector) => pbkdf2Sync(password, vector, 1000, BLOCK_SIZE, 'sha1');

export function encipher(password, text) {
  const vector = randomBytes(BLOCK_SIZE);
  const cipher = createCipheriv(ALGORITHM, deriveKey(password, vector), vector);
  return Buffer.concat([vector, cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
}

/** Throws on a damaged envelope. A wrong password gives meaningless text about once in 256 tries. */
export function decipher(password, envelope) {
  const bytes = Buffer.from(envelope, 'base64');
  const vector = bytes.subarray(0, BLOCK_SIZE);
  const cipher = createDecipheriv(ALGORITHM, deriveKey(password, vector), vector);
  return Buffer.concat([cipher.update(bytes.subarray(BLOCK_SIZE)), cipher.final()]).toString('utf8');
}
