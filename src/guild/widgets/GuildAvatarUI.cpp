/*
 * Draws a guild's emblem from four indexes and makes up random emblems for a tier.
 * SetGuildAvatarUI first brings the indexes into range and keeps them, then picks pictures and
 * colours by the kept values, so Avatar() returns what is drawn.
 */
#include "guild/widgets/GuildAvatarUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "guild/service/GuildManager.h"

namespace mv {
namespace {

constexpr int BG_COLOR_COUNT = GuildAvatarUI::BG_COLORS.size();
constexpr int ICON_COLOR_COUNT = GuildAvatarUI::ICON_COLORS.size();

int IndexOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace

MV_NODE_TYPE(GuildAvatarUI);

// Indexes count from 0 and pictures from 1, with two digits: index 0 is "frame_01" and index 9 is
// "frame_10".
std::string GuildAvatarUI::FrameSpriteName(int index) { return fmt::format("frame_{:02}", index + 1); }

std::string GuildAvatarUI::IconSpriteName(int index) { return fmt::format("totem_{:02}", index + 1); }

GuildAvatar GuildAvatarUI::RandomAvatar(int tier) {
    // Tiers count down, so a lower number opens more. With a default tier of 5, tier 3 gives 5 - 3
    // + 1 = 3 tiers reached, hence 6 frames and 9 icons; the colours do not depend on the tier.
    const int tiersReached = GuildManager::Instance().Constants().defaultTier - tier + 1;
    GuildAvatar avatar;
    avatar.frame = Random::Range(0, std::min(FRAME_COUNT, tiersReached * FRAMES_PER_TIER));
    avatar.frameColor = Random::Range(0, BG_COLOR_COUNT);
    avatar.icon = Random::Range(0, std::min(ICON_COUNT, tiersReached * ICONS_PER_TIER));
    avatar.iconColor = Random::Range(0, ICON_COLOR_COUNT);
    return avatar;
}

void GuildAvatarUI::SetGuildAvatarUI(const GuildAvatar& avatar) {
    m_avatar = {.icon = IndexOrFirst(avatar.icon, ICON_COUNT),
                .iconColor = IndexOrFirst(avatar.iconColor, ICON_COLOR_COUNT),
                .frame = IndexOrFirst(avatar.frame, FRAME_COUNT),
                .frameColor = IndexOrFirst(avatar.frameColor, BG_COLOR_COUNT)};
    auto& icon = Child<Sprite>("Totem");
    icon.SetSprite(IconSpriteName(m_avatar.icon));
    icon.SetColor(ICON_COLORS[m_avatar.iconColor]);
    Child<Sprite>("Border").SetSprite(FrameSpriteName(m_avatar.frame));
    Child<Sprite>("Ground").SetColor(BG_COLORS[m_avatar.frameColor]);
}

}  // namespace mv
