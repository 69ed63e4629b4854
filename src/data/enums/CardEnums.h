#pragma once

// The vocabulary of power cards. The numbers are stored in tables and card strings.

namespace mv {

// TOTAL stands for any colour, or a random one.
enum class POWER_CARD_COLOR { RED, BLUE, YELLOW, PURPLE, GREEN, TOTAL };

// TOTAL stands for any rarity, or a random one.
enum class POWER_CARD_RARITY { COMMON, RARE, EPIC, LEGENDARY, TOTAL };

// BRAND_NEW is the first card ever of its power.
enum class CARD_STATE { BRAND_NEW, NEW, CURRENT_EQUIP, OTHER_EQUIP, VIEWED };

enum class SUPREME_SPARK_TYPE {
    HP_SPARK,
    ENERGY_SPARK,
    ATTACK_SPARK,
    WEAPON_SPARK,
    ARROW_SPARK,
    POTION_SPARK,
    CRYSTAL_SPARK,
    TOTAL
};

// Seven flat stats, numbered like the supreme sparks, then their percent twins in the same order.
enum class CARD_STAT_TYPE {
    HP,
    ENERGY,
    BASE_DAMAGE,
    WEAPON_DAMAGE,
    ARROW_DAMAGE,
    POTION_VALUE,
    CRYSTAL_VALUE,
    HP_PERCENT,
    ENERGY_PERCENT,
    MELEE_PERCENT,
    WEAPON_PERCENT,
    ARROW_PERCENT,
    POTION_PERCENT,
    CRYSTAL_PERCENT,
    TOTAL
};

enum class CARD_STAT_GRADE { GRADE_A, GRADE_B, GRADE_C, GRADE_D, GRADE_AB, GRADE_BC, GRADE_CD, GRADE_ABC };

enum class CARD_PACK_CURRENCY { GEM, SPIRIT };

enum class CARD_PASSIVE_TYPE {
    BUFF_ALIEN_STAT,
    BUFF_TILE_PROP,
    REDUCE_MANA_SINGLE,
    REDUCE_MANA_ALL,
    TO_BE_REPLACED_1,
    TO_BE_REPLACED_2,
    KILL_STEAL_HP,
    DODGE,
    POTION_OVERFLOW,
    TO_BE_REPLACED_3,
    REDUCE_INCOMING_DAMAGE,
    POWER_REGEN_HP,
    REGEN_HP,
    REGEN_MANA,
    TOTAL
};

}  // namespace mv
