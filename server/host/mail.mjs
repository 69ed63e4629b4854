// Delivers password-reset mail, to mail addresses alone: over SMTP when the settings name a server, and into a folder otherwise.

import { mkdir, rename, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { isMailAddress } from '../shared/mailAddress.mjs';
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

// The reset mail names no account: only its address, which is where it goes, and the link reach the mail.
function resetMail({ appName, link, user }) {
  const to = user.get('email') || user.get('username');
  const text = `Hi,\n\nYou asked to reset your password for ${appName}.\n\nClick here to reset it:\n${link}`;
  return isMailAddress(to) ? { to, subject: `Password Reset for ${appName}`, text } : undefined;
}

export function mailAdapter({ home, mail: { from, smtpUrl } }, log) {
  async function sendMail(message) {
    try {
      if (smtpUrl) await sendOverSmtp(smtpUrl, { ...message, from });
      else await writeToFolder(join(home, 'mail'), message, log);
    } catch (error) {
      log('error', `A mail could not be delivered: ${error.message}`);
    }
  }
  return {
    sendMail,
    async sendPasswordResetEmail(options) {
      const mail = resetMail(options);
      if (mail) await sendMail(mail);
    },
  };
}
