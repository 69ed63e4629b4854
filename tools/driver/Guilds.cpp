/*
 * Plays the part of other guild members and works the guild screens. The functions that take an
 * OtherPlayer send requests in that player's name and touch no screen, so a guild can be founded,
 * given points and lent cards without a second game. Those that take a Device tap through the
 * popup or run the game on. OpenGuildPopup comes before FindGuild and FoundOwnGuild, which start
 * from its tabs and buttons.
 */
#include "driver/Guilds.h"

#include <algorithm>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/Players.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

using nlohmann::json;

}  // namespace

std::string FoundGuild(const OtherPlayer& leader, const std::string& name, GUILD_TYPE type, const GuildAvatar& avatar,
                       const std::string& description) {
    // The founding takes its price from the founder's record.
    leader.Request("PUT", "users/" + leader.Id(),
                   {{"Gem", {{"__op", "Increment"}, {"amount", Global::GameData->GUILD_CREATE_COST}}}});
    // The avatar and the type go in the form the server stores: an encoded avatar and the type's
    // number.
    leader.Call("createGuild", {{"GuildName", name},
                                {"GuildDesc", description},
                                {"Avatar", GuildUtils::EncodeAvatar(avatar)},
                                {"GuildType", ToInt(type)}});
    // The id is read from the leader's own membership row, so `at(0)` throws when the founding
    // left none.
    return leader.Find("GuildUser", {{"UserId", leader.Id()}}).at(0).at("GuildId");
}

void WinForGuild(const OtherPlayer& member, int kills, int coins) {
    // The token comes as a string that itself holds JSON, hence the second parse. Its fields stay
    // in the report, and the win's own are added to them.
    json report = json::parse(member.Call("requestGameToken").get<std::string>());
    // As the game's save of a win, which names each report: here by its token, which names one win.
    report.update({{"Id", report.at("GameToken")}, {"KillCount", kills}, {"CoinCount", coins}, {"Stamina", 6}});
    member.Request("PUT", "users/" + member.Id(),
                   {{"WinReports", {{"__op", "Add"}, {"objects", json::array({report})}}}});
}

// As the game's save of packs bought with gems: their price, their cards, and a chest point for each card. The member
// is given the price first, as a purchase would.
void BuyCardsForGuild(const OtherPlayer& member, int count) {
    // Past the indexes of the cards that a member lends, and new at each pack.
    static int nextDrawn = 1000;
    json cards = json::array();
    for (int i = 0; i < count; ++i) {
        const PowerCardPtr card =
            PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, 0);
        card->m_collectedIndex = nextDrawn++;
        cards.push_back(card->GetSerializedString());
    }
    // The pack is used without a check, so the game's data must hold one that is sold for gems.
    const auto& packs = Global::CardPackCollectionData->m_cardPackList;
    const CardPackData& pack = *std::ranges::find(packs, CARD_PACK_CURRENCY::GEM, &CardPackData::m_currency);
    const int packCards = pack.GetTotalCardsCount();
    // Rounds up to whole packs: with 5 cards in a pack, 7 cards cost (7 + 4) / 5 = 2 packs, and 5
    // cards cost one.
    const int price = pack.m_price * ((count + packCards - 1) / packCards);
    const auto by = [](int amount) { return json{{"__op", "Increment"}, {"amount", amount}}; };
    member.Request("PUT", "users/" + member.Id(), {{"Gem", by(price)}});
    // Price, points and cards go in one request, as parts of one purchase. With the gift before
    // it, the member's gems end where they began.
    member.Request("PUT", "users/" + member.Id(),
                   {{"Gem", by(-price)},
                    {"GuildChestPoints", by(count)},
                    {"CardInventory", {{"__op", "Add"}, {"objects", cards}}}});
}

// The card is stored first, since the lending names it by its index in the member's inventory.
void LendNewCard(const OtherPlayer& member, int powerIndex) {
    // The colour follows from the power, in turns of five: power 7 gets colour 2.
    const PowerCardPtr card = PowerCardFactory::CreateNewPowerCardData(
        POWER_CARD_RARITY::EPIC, static_cast<POWER_CARD_COLOR>(powerIndex % 5), powerIndex);
    // A plain array replaces the stored inventory, where an `Add` would extend it: afterwards the
    // member owns this card alone.
    member.Request("PUT", "users/" + member.Id(), {{"CardInventory", json::array({card->GetSerializedString()})}});
    member.Call("assignGuildCard", {{"UserId", member.Id()}, {"CardIndex", card->m_collectedIndex}});
}

// Friendship is entered on both sides: the other's record, read with its own session, goes to the
// player's friends, and the player's id to the other's.
void Befriend(Device& device, const OtherPlayer& other) {
    ParseManager::Instance().AddFriend(*parse::Object::Decode(parse::USER_CLASS, other.Request("GET", "users/me")));
    other.AddFriend(ParseManager::Instance().GetUserId());
    SaveRecord(device);
}

void OpenGuildPopup(Device& device) {
    device.Wait(0.5f);
    // The guild button may be out of reach until the social button is tapped, so that tap is made
    // just when it is needed.
    if (!Device::FindTouchable("GuildButton")) device.Tap("SocialButton");
    device.Tap("GuildButton");
    device.WaitFor("GUILD");
    device.Wait(1);
}

void FindGuild(Device& device, const std::string& name) {
    device.Tap("GUILD/Tab1");
    device.Fill("SearchInput", name);
    device.Tap("SearchButton");
    // Waiting for the heading of the results keeps the next tap from landing on an entry that was
    // listed before the search.
    device.ExpectText("SearchHeading", Language::Get("ui_search_results"));
    device.Tap("SearchList/Entry0/Plate");
}

void FoundOwnGuild(Device& device, const std::string& name, GUILD_TYPE type) {
    device.Tap("CreateButton");
    device.Fill("GUILD_EDIT/NameInput", name);
    // One step onwards picks approval. For another type the form keeps the one it opens with.
    if (type == GUILD_TYPE::APPROVAL) device.Tap("NextType");
    device.Tap("GUILD_EDIT/Create");
    device.WaitFor("GUILD_NOTICE");
}

void PassWeek(Device& device) {
    // The clock moves before the game restarts, so the new start already meets the later date.
    device.GetBackend().Operate({"clock", "--days", "7"});
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    // A new day has its own announcements.
    device.Wait(1);
    CloseEveryPopup(device, 1);
}

void RunOnGuildManager(Device& device, Routine routine) {
    // The handle must outlive the wait, whose condition looks at it by reference. A routine that
    // does not end in time makes WaitUntil throw.
    const RoutineHandle running = GuildManager::Instance().Start(std::move(routine));
    device.WaitUntil([&] { return !running.IsRunning(); }, "the guild manager");
}

}  // namespace mv
