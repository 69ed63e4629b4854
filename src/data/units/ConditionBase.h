#pragma once

#include <memory>
#include <optional>

#include "data/enums/BoardEnums.h"
#include "data/enums/CardEnums.h"
#include "data/enums/UnitEnums.h"

namespace mv {

// The trigger condition of an alien's or a card's passive.
class ConditionBase {
public:
    virtual ~ConditionBase() = default;

    // A working copy: the same configuration, and none of the run-time state.
    virtual std::unique_ptr<ConditionBase> CreateCopy() const = 0;
    virtual void Reset() {}
    virtual bool IsRepeatable() const { return false; }
    virtual bool IsConditionFulfilled() const = 0;

    CONDITION_TYPE m_conditionType;

protected:
    explicit ConditionBase(CONDITION_TYPE type) : m_conditionType(type) {}
};

// A passive's own condition, or none. Copying the passive makes a working copy of it.
class OwnedCondition : public std::unique_ptr<ConditionBase> {
public:
    using unique_ptr::unique_ptr;
    using unique_ptr::operator=;
    OwnedCondition() = default;
    OwnedCondition(const OwnedCondition& other) : unique_ptr(other ? other->CreateCopy() : nullptr) {}
    OwnedCondition(OwnedCondition&&) = default;
    OwnedCondition& operator=(const OwnedCondition& other) { return *this = OwnedCondition(other); }
    OwnedCondition& operator=(OwnedCondition&&) = default;
    ~OwnedCondition() = default;

    // Null when there is no condition, or one of another kind.
    template <class Kind>
    Kind* As() const {
        return dynamic_cast<Kind*>(get());
    }
};

// Counts the tiles of one kind that the alien has travelled over.
class ConditionTileTravelled : public ConditionBase {
public:
    ConditionTileTravelled() : ConditionBase(CONDITION_TYPE::TILES_TRAVELLED) {}

    std::unique_ptr<ConditionBase> CreateCopy() const override;
    void Reset() override { m_travelledCount = 0; }
    bool IsRepeatable() const override { return m_repeatable; }
    bool IsConditionFulfilled() const override;

    void IncreaseTravelledCount() { ++m_travelledCount; }
    int GetTravelledCount() const { return m_travelledCount; }

    int m_tilesTravelled = 0;
    COMPARISON_TYPE m_comparisonType = COMPARISON_TYPE::EQUAL_TO;
    bool m_repeatable = false;
    TILE_TYPE m_tileType = TILE_TYPE::TILE;

private:
    int m_travelledCount = 0;
};

// Compares the alien's current hit points or energy with a threshold.
class ConditionStat : public ConditionBase {
public:
    ConditionStat() : ConditionBase(CONDITION_TYPE::STAT_CONDITION) {}

    std::unique_ptr<ConditionBase> CreateCopy() const override;
    bool IsConditionFulfilled() const override;

    // The alien's current values; give them before every test.
    void SetAlien(int hp, int mana) { m_alien = Vitals{hp, mana}; }
    // Whether the alien's bar of that stat should mark a low threshold.
    bool IsConditionRequireLowIndicator(UNIT_STAT_TYPE type) const;

    UNIT_STAT_TYPE m_statType = UNIT_STAT_TYPE::HP;
    COMPARISON_TYPE m_comparisonType = COMPARISON_TYPE::EQUAL_TO;
    bool m_isPercent = false;
    int m_value = 0;

private:
    struct Vitals {
        int m_hp;
        int m_mana;
    };
    std::optional<Vitals> m_alien;
};

// Tests the kind of wall that the alien has just hit.
class ConditionHitWall : public ConditionBase {
public:
    ConditionHitWall() : ConditionBase(CONDITION_TYPE::HIT_WALL) {}

    std::unique_ptr<ConditionBase> CreateCopy() const override;
    bool IsConditionFulfilled() const override;

    void SetHitWallType(WALL_TYPE wall) { m_wall = wall; }

    WALL_TYPE m_wallType = WALL_TYPE::BOUNCE;

private:
    std::optional<WALL_TYPE> m_wall;
};

// Tests the colours, rarities or voidness of the equipped cards.
class ConditionCardProperty : public ConditionBase {
public:
    ConditionCardProperty() : ConditionBase(CONDITION_TYPE::CARD_PROPERTY) {}

    std::unique_ptr<ConditionBase> CreateCopy() const override;
    bool IsConditionFulfilled() const override;

    POWER_CARD_RARITY m_rarity = POWER_CARD_RARITY::TOTAL;
    POWER_CARD_COLOR m_color = POWER_CARD_COLOR::TOTAL;
    bool m_colorAffect = false;
    bool m_sameColor = false;
    bool m_rarityAffect = false;
    bool m_sameRarity = false;
    bool m_voidCardOnly = false;
};

}  // namespace mv
