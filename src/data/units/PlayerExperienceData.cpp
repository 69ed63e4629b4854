/*
 * Looks up the experience and stamina of a player level, with the last entry of a list answering
 * for the levels beyond it.
 */
#include "data/units/PlayerExperienceData.h"

#include <spdlog/spdlog.h>

#include "data/TableEntry.h"

namespace mv {
namespace {

int EntryOrLast(const std::vector<int>& list, int levelIndex, const char* subject) {
    // Signed, so an empty list gives -1; with 50 entries, index 60 reads entry 49.
    const int last = static_cast<int>(list.size()) - 1;
    if (levelIndex > last) spdlog::info("{}:Player reaches MAX LEVEL", subject);
    return TableEntry(list, std::min(levelIndex, last));
}

}  // namespace

int PlayerExperienceData::GetRequiredExp(int levelIndex) const { return EntryOrLast(m_nextExpList, levelIndex, "Exp"); }

int PlayerExperienceData::GetMaxStamina(int levelIndex) const {
    return EntryOrLast(m_staminaList, levelIndex, "Stamina");
}

}  // namespace mv
