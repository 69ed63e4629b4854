/*
 * Resolves an alien's passive values by star level and puts them into its translated texts.
 */
#include "data/units/AlienData.h"

#include "data/TableEntry.h"
#include "foundation/CommonUtils.h"
#include "foundation/Language.h"

namespace mv {

int AlienPassiveValue::GetValue() const { return TableEntry(m_valueList, m_starLevel); }

std::string AlienPassiveValue::GetString(int levelIndex) const {
    return std::to_string(TableEntry(m_valueList, levelIndex));
}

// Every effect keeps its own level, so all must be set together to stay in step.
void AlienPassive::SetStarLevel(int level) {
    for (AlienPassiveValue& value : m_valueList) value.SetStarLevel(level);
}

std::string AlienData::GetAlienName() const { return Language::Get(m_alienId, "Alien"); }

std::string AlienData::GetDescription() const {
    std::string text = Language::Get(m_alienId + "_desc", "Alien");
    if (!m_hasPassive) return text;
    // Each value fills the first "_" still left, so the order of the values must match the text: 5
    // and 10 turn "_ and _" into "5 and 10".
    for (const AlienPassiveValue& value : m_alienPassive.m_valueList)
        text = CommonUtils::ReplaceFirst(text, "_", std::to_string(value.GetValue()));
    return text;
}

void AlienData::SetPassiveLevel(int level) {
    if (m_hasPassive) m_alienPassive.SetStarLevel(level);
}

}  // namespace mv
