// Delivers password-reset mail: over SMTP when the settings name a server, and into a folder otherwise.

import { mkdir, rename, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { randomText } from '../shared/random.mjs';

async function sendOverSmtp(smtpUrl, message) {
  const { createTransport } = await import('nodemailer');
  await createTransport(smtpUrl).sendMail(message);
}

async function writeToFolder(folder, { to, subject, text }, log) {
  await mkdir(folder, { recursive: true, mode: 0o700 });
  const name = `${Date.now()}-${randomText(4)}.txt`;
  const draft = join(folder, '..', `.${name}`);
  await writeFile(draft, `To: ${to}\nSubject: ${subject}\n\n${text}\n`, { mode: 0o600 });
  await rename(draft, join(folder, name));
  log('info', `A mail was written to ${join(folder, name)}`);
}

export function mailAdapter({ home, mail: { from, smtpUrl } }, log) {
  return {
    async sendMail(message) {
      try {
        if (smtpUrl) await sendOverSmtp(smtpUrl, { ...message, from });
        else await writeToFolder(join(home, 'mail'), message, log);
      } catch (error) {
        log('error', `A mail could not be delivered: ${error.message}`);
      }
    },
  };
}
