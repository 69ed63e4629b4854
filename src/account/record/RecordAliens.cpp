// The record's aliens and their expeditions.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "account/record/PlayerRecord.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseUtils.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Global.h"

namespace mv {

namespace {

using parse::At;
using parse::Json;

// Keeps the equipped alien, the aliens' levels and stars, and the expeditions they fly as values
// in the player's backend row. Reads go through User(), writes through Record() or EditDictionary.
// An expedition is one JSON entry under its id, holding a state, an end time, a cargo of aliens
// and a list of bonus aliens. ResetExpeditionCraft makes the entry, SetExpeditionAliens and
// StartExpedition fill it for a run, and ClaimExpeditionLoot credits the run and resets the entry
// for the next.
constexpr ColumnName EXPEDITIONS{"Expedition"};

// No alien is a bonus of two expeditions, nor of one expedition twice running.
std::vector<std::string> DrawBonusAliens(const std::string& id, const Json& crafts) {
    const ExpeditionData* expedition = Global::ExpeditionCollectionData->GetExpeditionData(id);
    if (!expedition || expedition->m_bonusAlienCount <= 0) return {};
    std::vector<std::string> taken;
    // The loop passes this expedition's own entry too, which still lists the last run's bonuses,
    // so they count as taken like those of the others.
    for (const ExpeditionData& other : Global::ExpeditionCollectionData->m_dataList) {
        std::ranges::copy(parse::ToStringList(At(At(crafts, other.m_expeditionId), "bonus")),
                          std::back_inserter(taken));
    }
    std::vector<std::string> drawn;
    for (const AlienData* alien :
         Global::AlienCollectionData->GetRandomAlienDataList(expedition->m_bonusAlienCount, taken)) {
        drawn.push_back(alien->m_alienId);
    }
    return drawn;
}

}  // namespace

std::string PlayerRecord::GetEquippedAlienName() const { return ParseUtils::GetUserEquippedAlien(User()); }

void PlayerRecord::SetEquippedAlienName(const std::string& alienId) { Record().Set("EquippedAlien", alienId); }

void PlayerRecord::SetEquippedAlien(const AlienData& alien, bool update) {
    SetEquippedAlienName(alien.m_alienId);
    if (update) UserPlayer::Instance().SetAlienData(alien, /*update=*/true);
}

// An id unknown to the roster is replaced in the result only; the stored one stays. A level or
// star below 1 counts as 1, so 0 and 0 build a level 1, star 1 alien.
AlienData PlayerRecord::GetAlienData() const {
    const AlienCollectionData& roster = *Global::AlienCollectionData;
    std::string id = GetEquippedAlienName();
    if (!roster.FindAlienData(id)) id = roster.GetDefaultAlienName();
    const auto [level, star] = GetAlienLevelInfo(id);
    return roster.CreateAlien(id, std::max(1, level), std::max(1, star)).value_or(AlienData());
}

AlienLevelInfo PlayerRecord::GetAlienLevelInfo(const std::string& alienId) const {
    return ParseUtils::GetUserAlienLevelInfo(User(), alienId);
}

void PlayerRecord::SetAlienLevelInfo(const std::string& alienId, int level, int star) {
    EditDictionary("AliensLevel")[alienId] = level;
    EditDictionary("AliensStar")[alienId] = star;
}

// An amount of zero or less is skipped: from level 3, star 1, a call with 2 and 0 writes level 5
// and leaves the star entry alone.
void PlayerRecord::IncreaseAlienLevelInfo(const std::string& alienId, int level, int star) {
    const AlienLevelInfo current = GetAlienLevelInfo(alienId);
    if (level > 0) EditDictionary("AliensLevel")[alienId] = current.level + level;
    if (star > 0) EditDictionary("AliensStar")[alienId] = current.star + star;
}

const Json& PlayerRecord::GetExpeditionCraftDict(const std::string& id) {
    // An entry keeps what it holds; what it lacks reads as a new expedition's.
    if (!At(User().Get(EXPEDITIONS), id).is_object()) ResetExpeditionCraft(id);
    return At(User().Get(EXPEDITIONS), id);
}

Json& PlayerRecord::EditExpeditionCraftDict(const std::string& id) {
    // Called for its side effect: it sets up a missing entry, where operator[] alone would add a
    // null one.
    GetExpeditionCraftDict(id);
    return EditDictionary(EXPEDITIONS)[id];
}

EXPEDITION_STATE PlayerRecord::GetExpeditionState(const std::string& id) {
    return static_cast<EXPEDITION_STATE>(parse::ToInt(At(GetExpeditionCraftDict(id), "state")));
}

DateTime PlayerRecord::GetExpeditionEndDate(const std::string& id) {
    return DecodeDate(At(GetExpeditionCraftDict(id), "end_time")).value_or(TimeManager::Instance().GetCurrentDate());
}

// Compares the end time alone. A reset stamps the present moment as the end, so a new expedition
// that was never launched reads as completed too; the state tells them apart.
bool PlayerRecord::GetIsExpeditionCompleted(const std::string& id) {
    return TimeManager::Instance().GetCurrentDate() >= GetExpeditionEndDate(id);
}

std::vector<ExpeditionAlien> PlayerRecord::GetExpeditionAlienDict(const std::string& id) {
    std::vector<ExpeditionAlien> aliens;
    for (const auto& entry : At(GetExpeditionCraftDict(id), "cargo").items()) {
        aliens.push_back({entry.key(), parse::ToInt(entry.value())});
    }
    return aliens;
}

std::vector<std::string> PlayerRecord::GetExpeditionBonusAliens(const std::string& id) {
    return parse::ToStringList(At(GetExpeditionCraftDict(id), "bonus"));
}

void PlayerRecord::SetExpeditionAliens(const std::string& id, const std::vector<ExpeditionAlien>& aliens) {
    Json cargo = Json::object();
    // Keyed by id, so an alien listed twice is stored once, with the later level.
    for (const ExpeditionAlien& alien : aliens) cargo[alien.id] = alien.level;
    EditExpeditionCraftDict(id)["cargo"] = std::move(cargo);
}

void PlayerRecord::StartExpedition(const ExpeditionData& expedition) {
    const DateTime end = TimeManager::Instance().GetCurrentDate() + TimeSpan::FromMinutes(expedition.m_expeditionMins);
    // The cargo and the bonus aliens stay as they are; only the end time and the state change.
    Json& craft = EditExpeditionCraftDict(expedition.m_expeditionId);
    craft["end_time"] = end.ToIso();
    craft["state"] = EXPEDITION_STATE::PROGRESSING;
    spdlog::info("Duration: {} | End: {}", expedition.m_expeditionMins, end.ToIso());
}

// A run ends later than the one before it, on the clock that the launches read, so that two copies' entries merge by
// it.
void PlayerRecord::ResetExpeditionCraft(const std::string& id) {
    // Edits the dictionary directly: EditExpeditionCraftDict would call back here for a missing
    // entry, without end.
    Json& crafts = EditDictionary(EXPEDITIONS);
    // The new value is built before it is assigned, so the draw still sees the old bonus list.
    crafts[id] = {{"state", EXPEDITION_STATE::NEW},
                  {"bonus", DrawBonusAliens(id, crafts)},
                  {"cargo", Json::object()},
                  {"end_time", TimeManager::Instance().GetCurrentDate().ToIso()}};
}

ShopNoticeData PlayerRecord::ClaimExpeditionLoot(const std::string& id, const std::function<ShopNoticeData()>& loot) {
    // Taken before the credit, because the reset inside it overwrites the end time that identifies
    // this run.
    const std::string runId = StateIdAt("exp-" + id, GetExpeditionEndDate(id));
    return CreditOnceToday(runId, [&] {
        // The loot comes first, while the entry still holds the run's cargo and bonuses. The reset
        // belongs to the same credit, so both are taken back together if another copy claimed the
        // run first.
        ShopNoticeData received = loot();
        ResetExpeditionCraft(id);
        return received;
    });
}

}  // namespace mv
