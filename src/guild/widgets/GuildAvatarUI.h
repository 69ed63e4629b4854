// A guild's emblem: a tinted icon on a tinted ground, inside a frame.
#pragma once

#include "engine/scene/Node.h"
#include "guild/service/GuildTypes.h"

namespace mv {

// Its layout is "guild/Pieces#Avatar", 120 across.
class GuildAvatarUI : public Node {
public:
    static constexpr int FRAME_COUNT = 10;
    static constexpr int ICON_COUNT = 15;
    // Each tier opens this many more.
    static constexpr int FRAMES_PER_TIER = 2;
    static constexpr int ICONS_PER_TIER = 3;
    static constexpr std::array BG_COLORS{Color::Rgb(0xd42a55), Color::Rgb(0xe0701a), Color::Rgb(0x2fa84a),
                                          Color::Rgb(0x1a9fae), Color::Rgb(0x2673e0), Color::Rgb(0x7d3be0),
                                          Color::Rgb(0xec4fa5), Color::Rgb(0x3d3a60)};
    static constexpr std::array ICON_COLORS{Color::Rgb(0xffffff), Color::Rgb(0xfff59a), Color::Rgb(0xffc21f),
                                            Color::Rgb(0xff9aa2), Color::Rgb(0xa4f261), Color::Rgb(0x7ff5e6),
                                            Color::Rgb(0x8fdcff), Color::Rgb(0xe0b3ff)};

    static std::string FrameSpriteName(int index);
    static std::string IconSpriteName(int index);
    // Out of what is open at that tier.
    static GuildAvatar RandomAvatar(int tier);

    // An index outside its table counts as 0, since the row may be anybody's.
    void SetGuildAvatarUI(const GuildAvatar& avatar);
    const GuildAvatar& Avatar() const { return m_avatar; }

private:
    GuildAvatar m_avatar;
};

}  // namespace mv
