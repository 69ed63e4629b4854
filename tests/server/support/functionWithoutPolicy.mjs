// The command line of a server whose cloud code has gained a function registered with Parse Server directly, past the
// definer that takes its policy, as the server announces that it is ready.

const write = process.stdout.write;
process.stdout.write = function (chunk, ...rest) {
  if (/^ready$/m.test(String(chunk))) Parse.Cloud.define('undeclaredProbe', () => 'ran');
  return write.call(this, chunk, ...rest);
};

await import('../../../server/cli.mjs');
