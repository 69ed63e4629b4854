/*
 * Hatches an alien, from the button's checks to the finished slot. `HatchButtonClicked` tests the
 * star cap, the DNA and the gold in that order; `Hatch` then picks the alien, records it and
 * charges the player, and `ShowHatchling` plays the result once `SaveThen` calls back. The record
 * is therefore already up to date when the animation starts, while the slot still shows the old
 * state.
 */
#include <algorithm>

#include "account/session/SessionManager.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/aliens/EvolveMenuController.h"
#include "collection/aliens/IncubatorUI.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// Counted from zero, so the free hatch gives the third alien of the roster.
constexpr int FIRST_HATCH_ROSTER_INDEX = 2;

const AlienCollectionData& Aliens() { return *Global::AlienCollectionData; }

// Paid hatches draw from this list, so a repeat always has a star left to gain.
std::vector<std::string> AliensBelowStarCap() {
    std::vector<std::string> ids;
    for (const AlienData& alien : Aliens().m_alienList) {
        const int stars = ParseManager::Instance().GetAlienLevelInfo(alien.m_alienId).star;
        if (stars < Aliens().GetMaxAlienStars()) ids.push_back(alien.m_alienId);
    }
    return ids;
}

bool HasDNAForHatch() {
    const auto kinds = EnumValues<ALIEN_DNA>();
    // A single kind that falls short is enough to refuse the hatch.
    return std::all_of(kinds.begin(), kinds.end(), [](ALIEN_DNA kind) {
        return ParseManager::Instance().GetDNA(kind) >= Aliens().GetHatchDNACost(kind);
    });
}

// A new alien joins; one that the player has gains a star.
void RecordHatch(const std::string& id) {
    auto& player = ParseManager::Instance();
    auto& statistics = SessionManager::Instance();
    // A copy taken before the change, so `before.star + 1` below is the new star count.
    const AlienLevelInfo before = player.GetAlienLevelInfo(id);
    if (before.level == 0) {
        player.SetAlienLevelInfo(id, /*level=*/1, /*star=*/1);
        statistics.AddNewAlienType();
    } else if (before.star < Aliens().GetMaxAlienStars()) {
        // The amounts are added to the record: the level stays and the stars rise by one.
        player.IncreaseAlienLevelInfo(id, /*level=*/0, /*star=*/1);
        statistics.SetTopAlienStar(before.star + 1);
    }
    statistics.AddAlienHatch();
}

}  // namespace

// True only between the two tutorial steps; `Hatch` completes the second one, which ends the free
// offer.
bool EvolveMenuController::IsFreeHatch() {
    const auto& player = ParseManager::Instance();
    return player.IsTutorialCompleted(Global::KEY_UNLOCK_HATCH) && !player.IsTutorialCompleted(Global::KEY_AFTER_HATCH);
}

void EvolveMenuController::HatchButtonClicked() {
    if (AliensBelowStarCap().empty()) {
        m_popupManager->ShowMessage("msg_full_alien_hatch");
        return;
    }
    // Clears the selection first, so no slot is lifted while the hatching animation runs.
    UpdatePlateEquipPosition(NO_SLOT);
    if (!HasDNAForHatch()) {
        m_popupManager->ShowMessage("msg_no_dna");
    } else if (IsFreeHatch() || m_popupManager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, Aliens().GetHatchGoldCost())) {
        Hatch(IsFreeHatch());
    }
}

// `isFirstTime` is settled by the caller, since completing the tutorial step here changes what
// `IsFreeHatch` returns. DNA is charged either way, gold only when it is false.
void EvolveMenuController::Hatch(bool isFirstTime) {
    const std::string id = isFirstTime ? Aliens().m_alienList.at(FIRST_HATCH_ROSTER_INDEX).m_alienId
                                       : GameUtils::PickRandom(AliensBelowStarCap());
    RecordHatch(id);
    auto& player = ParseManager::Instance();
    player.SetDNA(Aliens().GetHatchDNACostsDeduction(), /*relative=*/true);
    if (isFirstTime) {
        player.AddCompletedTutorial(Global::KEY_AFTER_HATCH);
    } else {
        player.SetGold(-Aliens().GetHatchGoldCost(), /*relative=*/true);
    }
    SaveThen([this, id] { Start(ShowHatchling(id)); });
}

// Takes the id by value, because the routine outlives the callback that starts it.
Routine EvolveMenuController::ShowHatchling(std::string alienId) {
    m_isEvolveMenuTweening = true;
    const auto& player = ParseManager::Instance();
    // The equipped alien may have just gained a star, so the session's player needs its fresh
    // data.
    if (alienId == player.GetEquippedAlienName()) {
        UserPlayer::Instance().SetAlienData(player.GetAlienData(), /*update=*/true);
    }
    UpdateResourcesLabel();
    const int stars = player.GetAlienLevelInfo(alienId).star;
    AnalyticManager::Instance().SendAlienRank(alienId, stars);

    // Finds the alien's own slot, or else the first empty one. That works because filled slots
    // come first: a new alien lands right behind them.
    const auto home = std::find_if(m_alienSlotList.begin(), m_alienSlotList.end(), [&](const AlienSlot* slot) {
        return !slot->HasAlien() || slot->AlienId() == alienId;
    });
    const int slotIndex = static_cast<int>(home - m_alienSlotList.begin());
    AlienSlot& slot = *m_alienSlotList.at(slotIndex);
    ScrollToSlot(slotIndex, slot.Size().y);
    co_await m_incubator->PlayHatchingAnimation(Aliens().GetBigAlienSpriteName(alienId), slot);

    m_isEvolveMenuTweening = false;
    // Waits for the animation, so that the slot does not give the result away early.
    slot.SetAlien(alienId);
    // More than one star marks a repeat; a newly joined alien has exactly one.
    if (stars > 1) slot.PlayStarAnimation();
}

}  // namespace mv
