/*
 * Shows the guild chest with its level bar, plays its opening, and lists a level's rewards in a
 * separate box. OnCreate keeps the cap, the glow and the cap's resting place, which
 * PlayOpenChestAnimation and ResetChest rely on. After an opening, the chest stays open until
 * ResetChest is called.
 */
#include "guild/widgets/GuildChestUI.h"

#include <fmt/format.h>

#include "data/enums/ItemEnums.h"
#include "engine/particles/Particles.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "guild/service/GuildManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

constexpr float CAP_FLIGHT = 500;
constexpr float CAP_SECONDS = 0.4f;
constexpr float GLOW_SECONDS = 1;

// In the order of `GUILD_CHEST_TYPE`. The pictures are numbered the other way, from the lucky chest.
constexpr std::array CHEST_NAMES{"diamond", "titanium", "platinum", "gold", "silver", "bronze", "lucky"};

}  // namespace

MV_NODE_TYPE(GuildChestUI);
MV_NODE_TYPE(GuildChestRewardContentUI);

void GuildChestUI::OnCreate() {
    m_capSprite = &Child<Sprite>("Cap");
    m_glowSprite = &Child<Sprite>("Glow");
    // Taken before any animation moves the cap, as both the flight and the reset are measured from
    // it.
    m_defaultCapPos = m_capSprite->Position();
}

void GuildChestUI::SetChestUI(GUILD_CHEST_TYPE chestType, GuildChestProgress progress) {
    const GUILD_CHEST_TYPE known = KnownChestType(chestType);
    m_chestLevel = progress.level;
    // Turns the enum's order round: DIAMOND is 0 and gets picture 7 - 0 = 7, LUCKY is 6 and gets
    // picture 1.
    const auto picture = std::ssize(CHEST_NAMES) - ToInt(known);
    Child<Sprite>("Body").SetSprite(fmt::format("guild_chest_{:02}_a", picture));
    m_capSprite->SetSprite(fmt::format("guild_chest_{:02}_b", picture));
    Child<Label>("ChestName").SetText(Language::Get(fmt::format("ui_guild_chest_{}", CHEST_NAMES.at(ToInt(known)))));
    Child<Label>("ChestLevel").SetText(fmt::format("{} {}", Language::Get("ui_level_short"), progress.level));

    auto& bar = Child<ProgressBar>("ChestBar");
    const int requirement = GuildManager::Instance().GetChestRequirement(progress.level);
    bar.SetProgress(progress.exp, requirement);
    // A requirement of 0 or less marks a level with nothing further to reach. The text is set
    // after the progress so that it is the one that stays.
    if (requirement <= 0) bar.SetText(Language::Get("ui_max"));
}

void GuildChestUI::PlayOpenChestAnimation() {
    PlaySound(Audio::GUILD_CHEST_OPEN);
    Tweens::MoveY(*m_capSprite, m_defaultCapPos.y + CAP_FLIGHT, CAP_SECONDS);
    m_glowSprite->SetActive(true);
    // An earlier opening leaves the glow opaque, so it starts again from 0 before fading in.
    m_glowSprite->SetAlpha(0);
    Tweens::Fade(*m_glowSprite, 1, GLOW_SECONDS).SetEase(Ease::Linear);
    Child<Particles>("Explosion").Play();
    Child("Sparkles").SetActive(true);
}

void GuildChestUI::ResetChest() {
    // The flight must end first, or a tween still running would lift the cap again after it is put
    // back.
    Tweens::Kill(*m_capSprite);
    m_capSprite->SetPosition(m_defaultCapPos);
    m_glowSprite->SetActive(false);
    Child("Sparkles").SetActive(false);
}

void GuildChestRewardContentUI::SetChestRewardContent(const GuildChestReward& reward) {
    using enum SHOP_ITEM_TYPE;
    const auto lines = NumberedChildren<RewardIcon>("Line");
    auto line = lines.begin();
    // Fills the next free line and moves on, while an amount of 0 takes no line. With 50 guild
    // coins, no gold and 5 gems, the gems land on the second line without a gap. The layout needs
    // a line for each positive amount, up to four.
    const auto add = [&](SHOP_ITEM_TYPE icon, int amount, const std::string& name) {
        if (amount <= 0) return;
        RewardIcon& next = **line++;
        next.SetActive(true);
        next.m_icon->SetSprite(UIUtils::GetGiftIconName(icon));
        next.m_label->SetText(fmt::format("{} {}", UIUtils::ConvertToValueLabel(amount), name));
    };
    add(GUILD_COIN, reward.guildCoin, UIUtils::GetGiftIconLabel(GUILD_COIN, reward.guildCoin));
    add(GOLD, reward.gold, UIUtils::GetGiftIconLabel(GOLD, reward.gold));
    add(GEM, reward.gem, UIUtils::GetGiftIconLabel(GEM, reward.gem));
    add(DNA_SET, reward.dna, Language::Get("ui_random") + " " + UIUtils::GetGiftIconLabel(DNA_SINGLE, reward.dna));
    // Lines left over may still show an earlier reward, so they are hidden.
    for (; line != lines.end(); ++line) (*line)->SetActive(false);
}

}  // namespace mv
