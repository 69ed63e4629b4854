/*
 * Keeps a stat's rolled value apart from what sparks and runes add to it. The setters only store
 * their parts, and GetTotalValue combines them on each call, so they may come in any order and no
 * total can go stale.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/CardEnums.h"

namespace mv {

// One stat of a card, with the imbues and rune bonuses that raise it.
class CardStatData {
public:
    // Empty for a value that is no stat.
    static std::string GetSpriteName(CARD_STAT_TYPE type);

    CardStatData() = default;
    CardStatData(CARD_STAT_TYPE type, int value, int supremeCount = 0, int runePercent = 0)
        : m_statType(type), m_value(value), m_supremeCount(supremeCount), m_runePercent(runePercent) {}

    CARD_STAT_TYPE GetStatType() const { return m_statType; }
    void SetStatType(CARD_STAT_TYPE type) { m_statType = type; }
    int GetBaseValue() const { return m_value; }
    void SetBaseValue(int value) { m_value = value; }
    int GetSupremeCount() const { return m_supremeCount; }
    // With relative set, count is added to the present number and may be negative; otherwise it
    // replaces it.
    void SetSupremeCount(int count, bool relative) { m_supremeCount = relative ? m_supremeCount + count : count; }
    int GetRunePercent() const { return m_runePercent; }
    void SetRunePercent(int percent) { m_runePercent = percent; }

    int GetTotalValue() const;
    std::string ToString() const;

private:
    CARD_STAT_TYPE m_statType = CARD_STAT_TYPE::HP;
    // The value before sparks and runes, which is also what ToString prints.
    int m_value = 0;
    int m_supremeCount = 0;
    // The sum over all the card's runes, not the share of one.
    int m_runePercent = 0;
};

using CardStatList = std::vector<std::shared_ptr<CardStatData>>;

}  // namespace mv
