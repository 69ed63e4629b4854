import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, test } from 'node:test';
import { TestBackend } from './support/backend.mjs';
import { race, refused } from './support/Client.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;
const secondPort = await backend.addProcess();

const EventId = 'trial';
await master.create('EventData', { EventId, Data: JSON.stringify({ m_ticketReqList: [10, 20] }) });
for (const LevelIndex of [0, 1])
  await master.create('ZONE_EVENT', { EventId, LevelIndex, Data: '{"m_ticketPoint":5}' });
await backend.operate(['event', '--id', EventId, '--days', '3']);

// As the game's save of a won level, which lists the win's report.
const reportOf = (changes) => ({
  Id: randomUUID(),
  EventId,
  LevelIndex: 0,
  TicketCount: 5,
  SpeedBonus: false,
  ...changes,
});
const report = (player, changes) => player.save({ WinReports: { __op: 'Add', objects: [reportOf(changes)] } });
// A level started, as the game starts one, with its token, and won.
const win = async (player, changes) =>
  report(player, { GameToken: (await player.callForJson('requestLevelToken')).GameToken, ...changes });
const ticketOf = async (player) => (await player.find('EventTicket', { UserId: player.id, EventId }))[0];
// A box is taken by the save of the record that lists it, as the game's credit of it does: "ticket-level". A game
// lists a box once. The save is made from the ticket and the record as they are read now, and sent when called.
async function claimSave(player, ticket = undefined) {
  const { objectId, RewardLevel } = ticket ?? (await ticketOf(player));
  const { Notices = [] } = await player.record();
  return () => player.save({ Notices: [...new Set([...Notices, `${objectId}-${RewardLevel}`])] });
}
const claim = async (player, ticket) => (await claimSave(player, ticket))();
const rewardLevelOf = async (player) => (await ticketOf(player)).RewardLevel;
// A save that lists a box of the player's that it cannot open is refused, naming the box, and changes nothing.
async function refusedClaim(player, why) {
  const { objectId, RewardLevel } = await ticketOf(player);
  const { Notices = [] } = await player.record();
  await refused(claim(player), `ClaimRefused ${objectId}-${RewardLevel}`, why);
  assert.deepEqual((await player.record()).Notices ?? [], Notices, why);
}
const fourTimesOverBoth = (player) => [player, player.via(secondPort), player, player.via(secondPort)];

test('simultaneous wins all count, and a box opens once, only where the ticket holds its price', async () => {
  const [player, early] = await nobody.newPlayers('Ann', 'Cid');
  await win(early);
  await refusedClaim(early, 'the first box takes 10 tickets');
  assert.equal(await rewardLevelOf(early), 0, 'the first box takes 10 tickets');

  await Promise.all(fourTimesOverBoth(player).map((client) => win(client)));
  // Each copy reads the ticket before any of them saves, so that all four list the same box.
  const claims = await Promise.all(fourTimesOverBoth(player).map((client) => claimSave(client)));
  await Promise.all(claims.map((save) => save()));
  await win(player, { LevelIndex: 1, SpeedBonus: true, TicketCount: 9999 });
  const { TicketPoint, RewardLevel, CompletedLevelList, SpeedBonusList } = await ticketOf(player);
  assert.deepEqual([TicketPoint, RewardLevel, CompletedLevelList, SpeedBonusList], [25, 1, [0, 1], [1]]);

  await win(player);
  await claim(player);
  await refusedClaim(player, 'there is no third box');
  assert.equal(await rewardLevelOf(player), 2, 'there is no third box');
});

test("false reports change nothing, a report counts once, and a ticket is its owner's to read only", async () => {
  const [player, other] = await nobody.newPlayers('Ann', 'Bob');
  await win(player);
  await win(player, { EventId: 'other' });
  await win(player, { LevelIndex: 2 });
  await refused(win(player, { TicketCount: -5 }), 116);
  await refused(player.save({ WinReports: [{ Id: 'half', EventId }] }), 111);
  // A report listed again, as by a copy of the record that had not seen the first save, is refused as outdated.
  const { WinReports } = await player.record();
  await refused(player.save({ WinReports: [...WinReports, WinReports.at(-1)] }), 'RecordOutdated');

  await win(player);
  const ticket = await ticketOf(player);
  assert.equal(ticket.TicketPoint, 10);
  await refused(player.update('EventTicket', ticket.objectId, { TicketPoint: 99 }), 119);
  await claim(other, ticket);
  assert.equal(await rewardLevelOf(player), 0, "another player's save lists the box in vain");
  assert.deepEqual(await other.find('EventTicket', { UserId: player.id }), []);
});

test("a report counts for the event only with a level start's token that no report counted yet", async () => {
  const [player, other] = await nobody.newPlayers('Ann', 'Bob');
  const { GameToken } = await player.callForJson('requestLevelToken');
  const { GameToken: othersToken } = await other.callForJson('requestLevelToken');
  for (const made of [{}, { GameToken: 'made-up' }, { GameToken: othersToken }]) await report(player, made);
  assert.equal(await ticketOf(player), undefined, 'a report without a token of its own counts nothing');

  await report(player, { GameToken });
  await report(player, { GameToken });
  await report(player, { GameToken, LevelIndex: 1 });
  assert.equal((await ticketOf(player)).TicketPoint, 5, 'a token counts once, whatever the id of the report');
  await win(other);
  assert.equal((await ticketOf(other)).TicketPoint, 5, "another player's token is still theirs");
});

// The answer of a save names the wins that counted for no event, for the game to tell the player.
const pastEvent = async (saving) => (await saving).SaveNotes?.WinsPastEvent ?? [];

test('wins and claims are taken for one day after the end', async () => {
  const player = await nobody.newPlayer('Ann');
  for (let tickets = 0; tickets < 30; tickets += 5) assert.deepEqual(await pastEvent(win(player)), []);
  await backend.operate(['clock', '--days', '3.5']);
  assert.deepEqual(await pastEvent(win(player)), [], 'a day after the end, a win still counts');
  await claim(player);
  await backend.operate(['clock', '--days', '1']);
  const late = reportOf({ GameToken: (await player.callForJson('requestLevelToken')).GameToken });
  const { WinReports } = await player.record();
  assert.deepEqual(await pastEvent(player.save({ WinReports: { __op: 'Add', objects: [late] } })), [late.Id]);
  const resent = player.save({ WinReports: [...WinReports.slice(1), late] });
  assert.deepEqual(await pastEvent(resent), [], 'the reports that the record listed were told of where they went in');
  assert.deepEqual(await pastEvent(player.save({ Gold: 1 })), [], 'a save without reports names none');
  assert.equal((await ticketOf(player)).TicketPoint, 35, 'a win after that counts for no event');
  await refusedClaim(player, 'the event takes no claims a day after its end');
  assert.equal(await rewardLevelOf(player), 1);
});
