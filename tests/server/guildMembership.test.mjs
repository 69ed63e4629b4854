import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { atTier, CONSTANTS, NoticeType, RULES } from '../../server/cloud/guild/rules.mjs';
import { DAY } from '../../server/shared/time.mjs';
import { TestBackend } from './support/backend.mjs';
import { race, refused } from './support/Client.mjs';
import { befriend } from './support/friends.mjs';
import { APPROVAL, AVATAR, FOUNDING_COST, foundGuild, giveFoundingGems, guildDetails } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

const DENIED = 'ERR_INVALID_PERMISSION';
const act = (player, name, target) => player.call(name, { UserId: target.id });
const guildUser = async (player) => (await player.find('GuildUser', { UserId: player.id }))[0];
const noticesOf = async (player) =>
  (await player.find('GuildNotice', { UserId: player.id }, { order: 'createdAt' })).map((row) => [
    row.NoticeType,
    row.Content,
  ]);

test('founding checks its details, and the guild can be found by part of its name', async () => {
  const founder = await nobody.newPlayer('Ann');
  for (const GuildName of ['ab', 'two words', '<b>x</b>', 'x'.repeat(21), 1234]) {
    await refused(founder.call('createGuild', guildDetails({ GuildName })), 'ERR_NO_GUILD_NAME');
  }
  for (const change of [{ Avatar: { ...AVATAR, Icon: 3 } }, { Avatar: { Icon: 0 } }, { GuildType: 2 }]) {
    await refused(founder.call('createGuild', guildDetails(change)), 142);
  }
  await founder.save({ Gem: FOUNDING_COST - 1 });
  await refused(founder.call('createGuild', guildDetails({ GuildName: 'Звёзды7' })), 'ERR_NO_GEMS');
  assert.deepEqual(
    [(await founder.find('GuildUser', { UserId: founder.id }))[0]?.GuildId ?? '', (await founder.record()).Gem],
    ['', FOUNDING_COST - 1],
    'a founder who cannot pay founds nothing',
  );
  await giveFoundingGems(founder);
  const twice = [1, 2].map(() => founder.call('createGuild', guildDetails({ GuildName: 'Звёзды7' })));
  assert.deepEqual(await race(twice), { succeeded: 1, refusals: ['ERR_YOU_HAVE_GUILD'] });
  assert.equal((await founder.record()).Gem, FOUNDING_COST - 1, 'the founding takes its price once');

  const found = await founder.find('Guild', { LeaderId: { $ne: '' }, GuildName: { $regex: 'звё', $options: 'i' } });
  assert.deepEqual(
    found.map(({ LeaderId, Tier, IsFull }) => [LeaderId, Tier, IsFull]),
    [[founder.id, 5, false]],
  );
  assert.deepEqual(found[0].Members, [{ id: founder.id, coin: 0, kill: 0, totalCoins: 0, totalKills: 0 }]);
});

test('a guild whose lists of members and roles the database holds as null takes a player in', async () => {
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  const GuildId = await foundGuild(ann);
  const none = { __op: 'Delete' };
  await master.update('Guild', GuildId, { Members: none, SubLeadIds: none, WarriorIds: none });
  await bob.call('joinGuild', { GuildId });
  const { Members } = await bob.get('Guild', GuildId);
  assert.deepEqual(
    Members.map(({ id }) => id),
    [bob.id],
  );
});

test('an approval guild is entered by a request that only its officers see and decide', async () => {
  const [leader, officer, member, applicant] = await nobody.newPlayers('Lea', 'Oli', 'Max', 'Abe');
  const GuildId = await foundGuild(leader, officer, member);
  await act(leader, 'assignSubLead', officer);
  await refused(officer.call('editGuild', guildDetails({ GuildId })), DENIED);
  await leader.call('editGuild', guildDetails({ GuildId, GuildType: APPROVAL }));
  await refused(applicant.call('joinGuild', { GuildId }), DENIED);

  const ask = async () => {
    await applicant.call('createJoinGuildRequest', { GuildId });
    const requests = await officer.find('GuildRequest', { GuildId, RequestState: 0 }, { include: 'GuildUser' });
    assert.deepEqual(
      requests.map((request) => request.GuildUser.PlayerName),
      ['Abe'],
    );
    return { RequestId: requests[0].objectId };
  };
  await officer.call('deleteJoinGuildRequest', await ask());
  await ask();
  const request = await ask();
  assert.deepEqual(await member.find('GuildRequest', { GuildId }), []);
  await refused(member.call('acceptJoinGuildRequest', request), DENIED);

  const rival = await nobody.newPlayer('Rex');
  await foundGuild(rival);
  await refused(rival.call('acceptJoinGuildRequest', request), 'ERR_NO_REQUEST');
  await officer.call('acceptJoinGuildRequest', request);
  assert.equal((await guildUser(applicant)).GuildId, GuildId);
  assert.deepEqual(await noticesOf(applicant), [[NoticeType.JOIN_GUILD, '']]);
  assert.deepEqual(await applicant.find('GuildRequest', { UserId: applicant.id }), []);
});

test("roles are the leader's to give, within the places of the tier", async () => {
  const [leader, a, b, c] = await nobody.newPlayers('Lea', 'Amy', 'Ben', 'Cal');
  const GuildId = await foundGuild(leader, a, b, c);
  await act(leader, 'assignWarrior', a);
  await act(leader, 'assignSubLead', a);
  await refused(act(leader, 'assignSubLead', b), 'ERR_MAX_SUBLEAD_COUNT');
  for (const name of ['assignWarrior', 'removeWarrior', 'assignSubLead', 'removeSubLead', 'transferGuildLeader']) {
    await refused(act(a, name, b), DENIED);
  }
  await act(leader, 'assignWarrior', a);
  await act(leader, 'assignWarrior', b);
  await refused(act(leader, 'assignWarrior', c), 'ERR_MAX_WARRIOR_COUNT');
  await act(leader, 'removeWarrior', b);
  await act(leader, 'transferGuildLeader', a);

  const { LeaderId, SubLeadIds, WarriorIds } = await c.get('Guild', GuildId);
  assert.deepEqual([LeaderId, SubLeadIds, WarriorIds], [a.id, [], [leader.id]]);
  assert.deepEqual(await noticesOf(a), [
    [2, 'promoted'],
    [1, 'promoted'],
    [2, 'demoted'],
    [0, 'Lea'],
  ]);
});

test('kicking goes by rank, costs score, shuts the chat and blocks the way back', async () => {
  const [leader, officer, warrior, member] = await nobody.newPlayers('Lea', 'Oli', 'Wes', 'Max');
  const GuildId = await foundGuild(leader, officer, warrior, member);
  await act(leader, 'assignSubLead', officer);
  await act(leader, 'assignWarrior', warrior);
  for (const [kicker, target] of [
    [warrior, member],
    [officer, warrior],
    [officer, leader],
    [leader, leader],
  ]) {
    await refused(act(kicker, 'kickPlayer', target), DENIED);
  }
  assert.notDeepEqual(await member.find('GuildChat', { GuildId }), []);
  await officer.call('kickPlayer', { UserId: member.id, IsActivePlayer: false });

  assert.equal((await leader.get('Guild', GuildId)).WeeklyPenalty, RULES.kickPenalty);
  assert.equal((await guildUser(member)).GuildId, '');
  // Its chat is its members' alone, which a query of it by another is refused before it reads.
  await refused(member.find('GuildChat', { GuildId }), 102);
  await refused(member.call('joinGuild', { GuildId }), 'ERR_BLOCK_JOIN');
  const [notice] = await member.find('GuildNotice', { UserId: member.id });
  await refused(leader.remove('GuildNotice', notice.objectId), 101);
  await member.remove('GuildNotice', notice.objectId);
});

test('the leader leaves last, which ends the guild', async () => {
  const [leader, member] = await nobody.newPlayers('Lea', 'Max');
  const GuildId = await foundGuild(leader, member);
  await refused(leader.call('leaveGuild'), 'ERR_GUILD_LEADER_LEAVE');
  await member.call('leaveGuild');
  await leader.call('leaveGuild');
  await refused(member.call('joinGuild', { GuildId }), 'ERR_NO_GUILD');
});

test('chat is stamped by the server and in strict order; an outsider reads and changes nothing', async () => {
  const [leader, member, outsider] = await nobody.newPlayers('Lea', 'Max', 'Out');
  const GuildId = await foundGuild(leader, member);
  await Promise.all([...'abcdef'].map((Message) => member.call('sendChat', { Message, PlayerName: 'Lea' })));
  await refused(member.call('sendChat', { Message: ' ' }), 'ERR_INVALID_TEXT');
  const lines = await leader.find('GuildChat', { GuildId }, { order: 'createdAt' });
  assert.deepEqual([lines[0].PlayerName, lines[0].NoticeType], ['Max', -1]);
  const later = await leader.find('GuildChat', {
    GuildId,
    createdAt: { $gt: { __type: 'Date', iso: lines[0].createdAt } },
  });
  assert.equal(later.length, 5);

  await refused(outsider.find('GuildChat', { GuildId }), 102);
  await refused(outsider.update('Guild', GuildId, { LeaderId: outsider.id }), 119);
  await refused(member.update('GuildUser', (await guildUser(member)).objectId, { GuildCard: 'x' }), 119);
  for (const name of ['sendChat', 'editGuild', 'kickPlayer', 'leaveGuild', 'requestGameToken', 'claimChest']) {
    await refused(outsider.call(name, { GuildId, UserId: member.id, Message: 'hi' }), 'ERR_NO_GUILD');
    await refused(nobody.call(name), 'ERR_NO_USER');
  }
});

test('members invite in their own name, for three days at most', async () => {
  const [leader, friend, outsider] = await nobody.newPlayers('Lea', 'Fay', 'Out');
  await befriend(friend, leader);
  const GuildId = await foundGuild(leader);
  const ExpiryDate = { __type: 'Date', iso: '2999-01-01T00:00:00.000Z' };
  const invitation = { SenderId: leader.id, ReceiverId: friend.id, GuildId, ExpiryDate };
  await refused(outsider.create('GuildInvite', invitation), DENIED);
  await refused(outsider.create('GuildInvite', { ...invitation, SenderId: outsider.id }), DENIED);

  const id = await leader.create('GuildInvite', invitation);
  assert.ok(new Date((await friend.get('GuildInvite', id)).ExpiryDate.iso) <= Date.now() + 3 * DAY);
  assert.deepEqual(await outsider.find('GuildInvite', { ReceiverId: friend.id }), []);
  await friend.remove('GuildInvite', id);
});

test('a join takes the invitations to the guild and lends the card, in its one write, or does neither', async () => {
  const cards = ['-1,0,1,0,4,3,-1,-1;0:25;', '12,19,2,3,4,57,5,60;0:460,2:60;0:3,2:1;0:10,2:5/0/1:12'];
  const [host, other, guest] = await Promise.all([
    nobody.newPlayer('Lea'),
    nobody.newPlayer('Oda'),
    nobody.newPlayer('Gus', { CardInventory: cards }),
  ]);
  const [GuildId, otherGuild] = [await foundGuild(host), await foundGuild(other)];
  const ExpiryDate = { __type: 'Date', iso: '2999-01-01T00:00:00.000Z' };
  for (const [sender, guild] of [
    [host, GuildId],
    [other, otherGuild],
  ]) {
    await befriend(guest, sender);
    await sender.create('GuildInvite', { SenderId: sender.id, ReceiverId: guest.id, GuildId: guild, ExpiryDate });
  }
  const invitedTo = async () => (await guest.find('GuildInvite', { ReceiverId: guest.id })).map((row) => row.GuildId);

  // Refused, it takes nothing: here the guild is full.
  const { Members, Tier } = await master.get('Guild', GuildId);
  const room = atTier(CONSTANTS.MaxMemberCounts, Tier) - Members.length;
  const crowd = Array.from({ length: room }, (_, i) => ({ ...Members[0], id: `x${i}` }));
  await master.update('Guild', GuildId, { Members: [...Members, ...crowd], IsFull: true });
  await refused(guest.call('joinGuild', { GuildId, CardIndex: 57 }), 'ERR_MAX_MEMBER_COUNT');
  assert.deepEqual(
    [(await invitedTo()).sort(), (await guildUser(guest))?.GuildCard ?? ''],
    [[GuildId, otherGuild].sort(), ''],
  );

  await master.update('Guild', GuildId, { Members, IsFull: false });
  await guest.call('joinGuild', { GuildId, CardIndex: 57 });
  assert.deepEqual([await invitedTo(), (await guildUser(guest)).GuildCard], [[otherGuild], cards[1]]);
  // A card that the saved inventory lacks is not lent, and the join goes in.
  await guest.call('leaveGuild');
  await guest.call('joinGuild', { GuildId, CardIndex: 4 });
  assert.deepEqual([(await guildUser(guest)).GuildId, (await guildUser(guest)).GuildCard], [GuildId, '']);
});

test("a lent card is copied from the lender's own inventory, and can be withdrawn", async () => {
  const cards = ['-1,0,1,0,4,3,-1,-1;0:25;', '12,19,2,3,4,57,5,60;0:460,2:60;0:3,2:1;0:10,2:5/0/1:12'];
  const leader = await nobody.newPlayer('Lea', { CardInventory: cards });
  const member = await nobody.newPlayer('Max');
  await foundGuild(leader, member);
  const lend = (player, CardIndex) => player.call('assignGuildCard', { UserId: leader.id, CardIndex });
  await lend(leader, 57);
  await refused(lend(leader, 4), 'ERR_NO_CARD');
  await refused(lend(member, -1), DENIED);
  assert.equal((await guildUser(leader)).GuildCard, cards[1]);
  await lend(leader, -1);
  assert.equal((await guildUser(leader)).GuildCard, '');
});

test('a save that changes the lent card lends it as it now is, in its own write, and only a card of that index', async () => {
  const cards = ['12,19,2,3,4,57,5,60;0:460,2:60;0:3,2:1;0:10,2:5/0/1:12', '-1,0,1,0,4,3,-1,-1;0:25;'];
  const leader = await nobody.newPlayer('Lea', { CardInventory: cards });
  await foundGuild(leader);
  await leader.call('assignGuildCard', { UserId: leader.id, CardIndex: 57 });
  const upgraded = '12,19,2,3,4,57,5,60;0:460,2:60;0:2,2:1;0:10,2:5/0/1:12';
  await leader.save({ CardInventory: [upgraded, cards[1]], LentCard: upgraded });
  assert.equal((await guildUser(leader)).GuildCard, upgraded);
  // A card that the save does not hold, one past the tables, and another index lend nothing.
  const forged = '12,19,2,3,4,57,5,60;0:2000000,2:60;0:3,2:1;0:10,2:5/0/1:12';
  for (const [inventory, LentCard] of [
    [[upgraded, cards[1]], cards[0]],
    [[forged, cards[1]], forged],
    [[upgraded, cards[1]], cards[1]],
  ]) {
    await leader.save({ CardInventory: inventory, LentCard });
    assert.equal((await guildUser(leader)).GuildCard, upgraded);
  }
  assert.equal((await leader.record()).LentCard, undefined);
  await leader.save({ CardInventory: [cards[1]], LentCard: '' });
  assert.equal((await guildUser(leader)).GuildCard, '');
});

test('50 joins at once, over two processes, never overfill a guild or put a player into two', async () => {
  const port = await backend.addProcess();
  const [first, second, ...crowd] = await nobody.newPlayers(...Array.from({ length: 52 }, (_, i) => `Player${i}`));
  const places = CONSTANTS.MaxMemberCounts[0];
  const GuildId = await foundGuild(first);
  const joins = crowd.map((player, i) => (i % 2 ? player.via(port) : player).call('joinGuild', { GuildId }));
  assert.deepEqual(await race(joins), { succeeded: places - 1, refusals: ['ERR_MAX_MEMBER_COUNT'] });
  const { Members, IsFull } = await first.get('Guild', GuildId);
  assert.deepEqual(
    [Members.length, IsFull, (await first.find('GuildUser', { GuildId })).length],
    [places, true, places],
  );

  const [third, torn] = await nobody.newPlayers('Third', 'Torn');
  const [one, other] = [await foundGuild(second), await foundGuild(third)];
  const both = [torn.call('joinGuild', { GuildId: one }), torn.via(port).call('joinGuild', { GuildId: other })];
  assert.deepEqual(await race(both), { succeeded: 1, refusals: ['ERR_YOU_HAVE_GUILD'] });
});

test('upkeep replaces a leader who stays away, and clears expired invitations', async () => {
  const [leader, idle, active] = await nobody.newPlayers('Lea', 'Ida', 'Act');
  await befriend(idle, leader);
  const GuildId = await foundGuild(leader, idle, active);
  await leader.create('GuildInvite', { SenderId: leader.id, ReceiverId: idle.id, GuildId });
  await backend.operate(['clock', '--days', '15']);
  await active.call('sendChat', { Message: 'Anyone here?' });
  await master.send('POST', 'jobs/upkeep', {});
  while ((await leader.find('GuildInvite', { SenderId: leader.id })).length > 0); // the job answers before it is done, and purges last
  assert.equal((await active.get('Guild', GuildId)).LeaderId, active.id);
});
