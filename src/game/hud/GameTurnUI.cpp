/*
 * Drives a plate whose face shows either a turn counter, a lock or a reward, and whose lid rolls
 * open and shut. ShowParts picks the face and hides the counter, which comes back when
 * PlayClosePlate has finished. Rolling animates the lid's clip rectangle and raises an event at
 * the end, through which the owner carries on. The lock and reward faces use optional children, so
 * some methods suit only a plate that has them.
 */
#include "game/hud/GameTurnUI.h"

#include <spdlog/spdlog.h>

#include "data/enums/UnitEnums.h"
#include "data/items/ShopNoticeData.h"
#include "engine/particles/Particles.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/TweenUtils.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {

MV_NODE_TYPE(GameTurnUI);

namespace {

constexpr int WARNING_TURNS = 3;
constexpr float LID_DURATION = 1;

// Shows the first variant that was given, if any was.
template <class Variant>
void ShowFirst(RewardIcon& icon, void (RewardIcon::*show)(int, Variant), const std::vector<int>& counts) {
    // The position in the list is the variant: counts of {0, 0, 3} show 3 of variant 2.
    const auto first = std::ranges::find_if(counts, [](int count) { return count > 0; });
    if (first != counts.end()) (icon.*show)(*first, static_cast<Variant>(first - counts.begin()));
}

void ShowReward(RewardIcon& icon, const ShopNoticeData& notice) {
    // The order of the branches is the ranking, and one kind is shown: a notice with both gems and
    // gold shows the gems.
    if (!notice.m_bigSparks.empty()) {
        ShowFirst(icon, &RewardIcon::SetBigSparkIcon, notice.m_bigSparks);
    } else if (!notice.m_smallSparks.empty()) {
        ShowFirst(icon, &RewardIcon::SetSmallSparkIcon, notice.m_smallSparks);
    } else if (!notice.m_dna.empty()) {
        ShowFirst(icon, &RewardIcon::SetDNAIcon, notice.m_dna);
    } else if (!notice.m_powerCardList.empty()) {
        icon.SetPowerCardIcon(static_cast<int>(notice.m_powerCardList.size()), false);
    } else if (notice.m_spirit > 0) {
        icon.SetSpiritIcon(notice.m_spirit);
    } else if (!notice.m_supremeSparks.empty()) {
        ShowFirst(icon, &RewardIcon::SetSupremeSparkIcon, notice.m_supremeSparks);
    } else if (notice.m_gem > 0) {
        icon.SetGemIcon(notice.m_gem);
    } else if (notice.m_gold > 0) {
        icon.SetGoldIcon(notice.m_gold);
    } else if (notice.m_boltSparks > 0) {
        icon.SetBoltSparkIcon(notice.m_boltSparks);
    } else if (notice.m_guildCoin > 0) {
        icon.SetGuildCoinIcon(notice.m_guildCoin);
    } else {
        icon.m_label->SetText("XX");
        spdlog::warn("ShopNoticeType not found!");
    }
}

}  // namespace

void GameTurnUI::OnCreate() {
    m_frameSprite = &Child<Sprite>("Frame");
    m_counter = &Child("Counter");
    m_turnLabel = &Child<Label>("Turns");
    m_plate = &Child<Sprite>("Lid");
    m_lockedSprite = &Child("Lock");
    m_warningParticle = &Child<Particles>("Warning");
    // FindChild is used for the optional children; the pointers are tested for null where a plate
    // may lack them.
    m_rewardIcon = FindChild<RewardIcon>("Reward");
    m_collider = FindChild<Button>("LockedPlate");
    if (m_collider != nullptr) m_collider->Clicked.Subscribe(this, [this] { Tapped.Raise(); });
}

void GameTurnUI::SetTurnLabel(int turn, bool animated) {
    m_turnLabel->SetText(std::to_string(turn));
    // A plate that shows a number takes no taps. Lock switches them on again, so it has to come
    // after this call.
    if (m_collider != nullptr) m_collider->SetActive(false);
    if (!animated) return;
    Tweens::Kill(*m_turnLabel);
    m_turnLabel->SetScale(0.95f);
    Tweens::Scale(*m_turnLabel, 1.f, 0.26f).SetEase(Ease::OutBack, 90);
    // Plays at 3, 2 and 1, not at 0, and only for an animated change.
    if (turn > 0 && turn <= WARNING_TURNS) m_warningParticle->Play();
}

void GameTurnUI::SetPlateType(bool isTimer) {
    m_frameSprite->SetSprite(isTimer ? "ui_countdown_mis_frm" : "ui_countdown_frm");
    m_plate->SetSprite(isTimer ? "ui_countdown_mis_lid" : "ui_countdown_lid");
}

void GameTurnUI::ShowParts(bool lock, bool reward) {
    m_counter->SetActive(false);
    m_lockedSprite->SetActive(lock);
    if (m_rewardIcon != nullptr) m_rewardIcon->SetActive(reward);
}

void GameTurnUI::Lock() {
    ShowParts(/*lock=*/true, /*reward=*/false);
    if (m_collider != nullptr) m_collider->SetActive(true);
}

// The lock node's active flag is the state itself, so whatever calls ShowParts also changes this
// answer.
bool GameTurnUI::IsLocked() const { return m_lockedSprite->IsActive(); }

void GameTurnUI::Redeemed() {
    ShowParts(/*lock=*/false, /*reward=*/false);
    m_plate->SetActive(false);
    Child("Claimed").SetActive(true);
}

void GameTurnUI::SetReward(const ShopNoticeData& notice) {
    ShowParts(/*lock=*/false, /*reward=*/true);
    // Needs a plate with a reward icon, as the pointer is not tested here.
    ShowReward(*m_rewardIcon, notice);
}

void GameTurnUI::PlayUnlockReward() {
    // Moved out of the icon's subtree with its place kept, so the label no longer follows the
    // icon's nodes.
    m_rewardIcon->m_label->SetParent(*this, /*keepWorldPosition=*/true);
    Child<Particles>("Burst").Play();
    TweenUtils::MoveBackForth(*m_rewardIcon->m_icon, {0, 15}, 1.5f);
    PlaySound(Audio::UI_SPEED_REWARD);
}

void GameTurnUI::PlayRevealPlate(bool showReward) {
    // Set when the roll starts, so the plate counts as revealed a full second before the event.
    m_isPlateRevealed = true;
    // A reward stays only if it was already showing; the argument is worked out before ShowParts
    // changes the icon.
    ShowParts(/*lock=*/false, showReward && m_rewardIcon != nullptr && m_rewardIcon->IsActive());
    m_plate->SetActive(true);
    RollLid(0, [this] { OnPlateRevealedCallback.Raise(*this); });
}

void GameTurnUI::PlayClosePlate() {
    m_isPlateRevealed = false;
    RollLid(1, [this] {
        // The counter appears only once the lid is fully shut.
        m_counter->SetActive(true);
        OnPlateClosedCallback.Raise(*this);
    });
}

void GameTurnUI::RollLid(float height, std::function<void()> done) {
    Tweens::Kill(*m_plate);
    const auto showLid = [this](float share) { m_plate->SetClipRect({{0, 0}, {1, share}}); };
    // Starts from the present clip height, so a roll that interrupts another goes on without a
    // jump, though it still takes the full second.
    Tweens::Value(*m_plate, m_plate->ClipRect().max.y, height, LID_DURATION, showLid)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(done));
    PlaySound(Audio::REWARD_PLATE_REVEAL);
}

}  // namespace mv
