import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { TestBackend } from './support/backend.mjs';
import { pointerTo, refused } from './support/Client.mjs';
import { APPROVED, befriend, between, CLOSED, DELETED, move, NEW, REJECTED } from './support/friends.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody } = backend;
const [ann, bob, eve] = await nobody.newPlayers('Ann', 'Bob', 'Eve');

test('a friend request moves only as its two players may move it', async () => {
  const id = await ann.create('FriendRequest', between(ann, bob));
  await refused(move(ann, id, APPROVED), 119);
  await refused(move(bob, id, DELETED), 119);
  await refused(ann.update('FriendRequest', id, { Receiver: pointerTo(eve) }), 119);
  await refused(bob.remove('FriendRequest', id), 119);

  await move(ann, id, CLOSED);
  await refused(move(bob, id, APPROVED), 101);
  for (const [player, state] of [
    [ann, NEW],
    [bob, REJECTED],
    [ann, NEW],
    [bob, APPROVED],
    [bob, APPROVED],
  ]) {
    await move(player, id, state);
  }
  const answers = {
    $or: [
      { Sender: pointerTo(ann), RequestState: { $gte: 1 } },
      { Receiver: pointerTo(ann), RequestState: -1 },
    ],
  };
  const [answer] = await ann.find('FriendRequest', answers, { include: 'Sender,Receiver' });
  assert.deepEqual([answer.RequestState, answer.Receiver.PlayerName], [APPROVED, 'Bob']);
  await ann.remove('FriendRequest', id);

  await befriend(ann, bob);
  await bob.remove('FriendRequest', await ann.create('FriendRequest', between(ann, bob, DELETED)));
});

test('a third player can neither see, forge nor touch requests and gifts', async () => {
  const spirits = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const gift = { $type: 'ShopItem', Value: spirits.SEND_SPIRITS_COUNT, ItemType: 6, Tag: -1 };
  await befriend(ann, bob);
  const rows = {
    FriendRequest: between(ann, bob),
    GiftRequest: { ...between(ann, bob), Item: JSON.stringify(gift) },
  };
  for (const [className, row] of Object.entries(rows)) {
    const id = await ann.create(className, row);
    assert.deepEqual(await eve.find(className, { Receiver: pointerTo(bob) }), []);
    await assert.rejects(eve.update(className, id, { RequestState: APPROVED }));
    await refused(eve.remove(className, id), 101);
    await refused(eve.create(className, row), 119);
    await refused(eve.create(className, { ...row, Sender: pointerTo(eve), RequestState: APPROVED }), 142);
    await refused(ann.create(className, { ...row, ACL: { '*': { read: true } } }), 119);
    assert.equal((await bob.get(className, id)).RequestState, NEW);
  }

  const forgeries = [{ Value: 9999 }, { ItemType: 0 }, { Tag: 77 }, { $type: 'ShopItemPowerCard' }];
  for (const Item of [...forgeries.map((change) => JSON.stringify({ ...gift, ...change })), 'NONE', 'null']) {
    await refused(eve.create('GiftRequest', { ...between(eve, bob), Item }), 142);
  }
  const [received] = await bob.find('GiftRequest', { Receiver: pointerTo(bob) });
  assert.deepEqual(JSON.parse(received.Item), gift);
  await bob.remove('GiftRequest', received.objectId);
});

test('a staff gift reaches its player alone, who can only claim it', async () => {
  await backend.operate(['staff', '--user', 'support'], 'pw\n');
  const staff = await nobody.logIn('support', 'pw');
  const id = await staff.create('GMGiftRequest', {
    ReceiverId: ann.id,
    Title: 'Sorry',
    Item: 'NONE',
    IsClaimed: false,
  });
  const waiting = { ReceiverId: { $regex: `\\Q${ann.id}\\E` }, IsClaimed: false };
  assert.equal((await ann.find('GMGiftRequest', waiting)).length, 1);
  assert.deepEqual(await eve.find('GMGiftRequest', waiting), []);

  await refused(eve.update('GMGiftRequest', id, { IsClaimed: true }), 101);
  await refused(ann.update('GMGiftRequest', id, { IsClaimed: true, Item: '{}' }), 119);
  await ann.update('GMGiftRequest', id, { IsClaimed: true });
  await refused(ann.update('GMGiftRequest', id, { IsClaimed: false }), 119);
  assert.deepEqual(await ann.find('GMGiftRequest', waiting), []);
});

test("the operator's notice is in every mailbox", async () => {
  await backend.operate(['notice', '--title', 'Hello', '--message', 'Have some', '--reward', 'gold:250']);
  await assert.rejects(
    backend.operate(['notice', '--title', 'a', '--message', 'b', '--reward', 'fame:1']),
    /no reward/,
  );
  const now = { __type: 'Date', iso: await nobody.call('serverdate') };
  const notices = await eve.find('NoticeRequest', { AvailableDate: { $lte: now }, ExpiryDate: { $gt: now } });
  assert.deepEqual(
    notices.map(({ Title, Item }) => [Title, JSON.parse(Item)]),
    [['Hello', { $type: 'ShopItem', Value: 250, ItemType: 1, Tag: -1 }]],
  );
});

test('the write that makes or ends a friendship changes both records, once, whatever comes at once', async () => {
  const [cal, dee] = await nobody.newPlayers('Cal', 'Dee');
  const friendsOf = async (player) => (await player.record()).FriendIds ?? [];
  // Each invited the other, and both accept at once.
  const ids = [
    await cal.create('FriendRequest', between(cal, dee)),
    await dee.create('FriendRequest', between(dee, cal)),
  ];
  await Promise.allSettled([move(dee, ids[0], APPROVED), move(cal, ids[1], APPROVED), move(dee, ids[0], APPROVED)]);
  assert.deepEqual([await friendsOf(cal), await friendsOf(dee)], [[dee.id], [cal.id]]);

  await Promise.all([cal.create('FriendRequest', between(cal, dee, DELETED)), cal.save({ PlayerLevel: 2 })]);
  assert.deepEqual([await friendsOf(cal), await friendsOf(dee)], [[], []]);
});

test('the save that gives spirit makes the gift, to a friend alone, and the save that claims it takes it', async () => {
  const [fay, gus, hal] = await nobody.newPlayers('Fay', 'Gus', 'Hal');
  await move(gus, await fay.create('FriendRequest', between(fay, gus)), APPROVED);
  const { SEND_SPIRITS_COUNT } = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const giftsTo = (player) => player.find('GiftRequest', { Receiver: pointerTo(player) });

  const given = [gus.id, hal.id, fay.id];
  await fay.save({ GiftSentIds: given });
  const [gift] = await giftsTo(gus);
  assert.deepEqual(JSON.parse(gift.Item), { $type: 'ShopItem', Value: SEND_SPIRITS_COUNT, ItemType: 6, Tag: -1 });
  assert.deepEqual([gift.Sender.objectId, await giftsTo(hal)], [fay.id, []]);
  // Saved again, the list gives nothing more; on a new day it gives anew, in place of the gift not yet claimed.
  await fay.save({ GiftSentIds: given });
  assert.deepEqual(
    (await giftsTo(gus)).map(({ objectId }) => objectId),
    [gift.objectId],
  );
  await fay.save({ GiftSentIds: [] });
  await fay.save({ GiftSentIds: [gus.id] });
  const [newer] = await giftsTo(gus);
  assert.notEqual(newer.objectId, gift.objectId);

  await gus.save({ GiftReceivedIds: { __op: 'Add', objects: [fay.id] } });
  assert.deepEqual(await giftsTo(gus), []);
  // Claimed again on a new day, by a copy of the record that took it before it knew of the first claim: it is refused,
  // naming the giver, so that the game takes back what it credited.
  await gus.save({ GiftReceivedIds: [] });
  await refused(gus.save({ GiftReceivedIds: { __op: 'Add', objects: [fay.id] } }), `ClaimRefused ${fay.id}`);
  assert.deepEqual((await gus.record()).GiftReceivedIds, []);
});
