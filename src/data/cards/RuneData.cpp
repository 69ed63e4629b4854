/*
 * Picks icon names for runes by stat and tells which stats a rune covers. A rune with several
 * stats is shown by its first one.
 */
#include "data/cards/RuneData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "foundation/Enum.h"

namespace mv {
namespace {

struct RuneIcons {
    const char* m_icon;
    const char* m_miniIcon;
};

// The rows follow the first five values of CARD_STAT_TYPE, HP to ARROW_DAMAGE. Later ones warn and
// get empty literals, not null, because the callers build a std::string from them.
RuneIcons IconsOf(CARD_STAT_TYPE stat) {
    static constexpr std::array<RuneIcons, 5> ICONS{{
        {"ui_rune_hp", "ui_runemini_hp"},
        {"ui_rune_energy", "ui_runemini_energy"},
        {"ui_rune_atk", "ui_runemini_atk"},
        {"ui_rune_spore", "ui_runemini_pod"},
        {"ui_rune_arrow", "ui_runemini_arrow"},
    }};
    if (ToIndex(stat) < ICONS.size()) return ICONS[ToIndex(stat)];
    spdlog::warn("{} doesn't has a RUNE!", EnumName(stat));
    return {"", ""};
}

// A rune without stats falls back to HP, so it still has an icon.
CARD_STAT_TYPE LeadingStat(const RuneData& rune) {
    if (!rune.m_statList.empty()) return rune.m_statList.front();
    spdlog::warn("This rune contains no stat!");
    return CARD_STAT_TYPE::HP;
}

}  // namespace

std::string RuneData::GetRuneIconName(CARD_STAT_TYPE stat) { return IconsOf(stat).m_icon; }

std::string RuneData::GetRuneMiniIconName(CARD_STAT_TYPE stat) { return IconsOf(stat).m_miniIcon; }

bool RuneData::HasCompatibleStat(CARD_STAT_TYPE type) const { return std::ranges::count(m_statList, type) > 0; }

std::string RuneData::GetIconName() const { return GetRuneIconName(LeadingStat(*this)); }

std::string RuneData::GetMiniIconName() const { return GetRuneMiniIconName(LeadingStat(*this)); }

}  // namespace mv
