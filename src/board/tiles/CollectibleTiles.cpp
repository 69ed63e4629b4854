/*
 * Gives the pickups their values, their looks and the sound and effect of being collected. The
 * setters for colour, type and variant store the value and then refresh the sprite, so the look
 * follows the state. Crystals and potions take their base value from the player's unit stats when
 * they are initialised. `TilePotion::Value` and `TileWeapon::Damage` work out bonuses on each call
 * and leave the stored base untouched, which lets a snapshot record and restore it.
 */
#include "board/tiles/CollectibleTiles.h"

#include <array>

#include "account/session/UserPlayer.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "foundation/Enum.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

// Each table is in the order of its enumeration.
constexpr std::array SPARK_EFFECTS{FX::COLLECT_SPARK_RED, FX::COLLECT_SPARK_BLUE, FX::COLLECT_SPARK_YELLOW,
                                   FX::COLLECT_SPARK_PURPLE, FX::COLLECT_SPARK_GREEN};
constexpr std::array POTION_SPRITES{"tile_potion", "tile_potion_enhance", "tile_potion_full", "tile_potion_poison"};
constexpr std::array WEAPON_SPRITES{
    "tile_weapon",       "tile_weapon_enhance", "tile_weapon_lightning",
    "tile_weapon_split", "tile_weapon_acid",    "tile_weapon_fire",
};

constexpr int FULL_HEAL = 99999;

template <class Enum>
Enum RandomValue() {
    return GameUtils::PickRandom(EnumValues<Enum>());
}

// A variant outside the table leaves the sprite as it is.
template <class Table, class Enum>
void ShowVariant(Sprite& sprite, const Table& names, Enum variant) {
    if (ToIndex(variant) < names.size()) sprite.SetSprite(names.at(ToIndex(variant)));
}

}  // namespace

void TileGoldBase::PlayCollected() { PlayEffect(Audio::TILE_GOLD, FX::COLLECT_COIN); }

void TileSparkBase::InitTileProperties(const BoardManager& /*board*/, int /*tag*/, bool /*tagBool*/) {
    SetSparkColor(RandomValue<POWER_CARD_COLOR>());
}

void TileSparkBase::SetSparkColor(POWER_CARD_COLOR color) {
    m_sparkColor = color;
    UpdateSprite();
}

// `at` throws for a colour beyond the table, so a new colour needs an entry here too.
void TileSparkBase::PlayCollected() { PlayEffect(Audio::TILE_SPARK, SPARK_EFFECTS.at(ToIndex(m_sparkColor))); }

std::string TileSmallSpark::GetSpriteName(POWER_CARD_COLOR color) { return UIUtils::GetSmallSparkSpriteName(color); }

void TileSmallSpark::UpdateSprite() { SetSprite(GetSpriteName(SparkColor())); }

std::string TileBigSpark::GetSpriteName(POWER_CARD_COLOR color) { return UIUtils::GetBigSparkSpriteName(color); }

void TileBigSpark::UpdateSprite() { SetSprite(GetSpriteName(SparkColor())); }

std::string TileSupremeSpark::GetSpriteName(SUPREME_SPARK_TYPE type) {
    return UIUtils::GetSupremeSparkSpriteName(type);
}

void TileSupremeSpark::UpdateSprite() {
    // A type that is no real value leaves the current sprite in place.
    if (IsRealValue(m_supremeType)) SetSprite(GetSpriteName(m_supremeType));
}

void TileSupremeSpark::InitTileProperties(const BoardManager& /*board*/, int /*tag*/, bool /*tagBool*/) {
    SetSupremeType(RandomValue<SUPREME_SPARK_TYPE>());
}

void TileSupremeSpark::SetSupremeType(SUPREME_SPARK_TYPE type) {
    m_supremeType = type;
    UpdateSprite();
}

void TileSupremeSpark::PlayCollected() { PlayEffect(Audio::TILE_SPARK, FX::COLLECT_SPARK_SUPREME); }

void TileCrystal::UpdateSprite() { SetSprite(m_isDisabled ? "tile_crystal_crack" : "mana_potion"); }

void TileCrystal::InitTileProperties(const BoardManager& board, int /*tag*/, bool /*tagBool*/) {
    // Also undoes an earlier `MakeFull`, which overwrites the same field.
    m_value = UserPlayer::Instance().UnitStat().m_manaPotionValue;
    SetIsDisabled(board.IsCrystalDisabled());
}

void TileCrystal::PlayCollected() {
    // A cracked crystal is collected without sound or effect.
    if (!m_isDisabled) PlayEffect(Audio::TILE_CRYSTAL, FX::COLLECT_CRYSTAL);
}

void TilePotion::UpdateSprite() { ShowVariant(*this, POTION_SPRITES, m_potionType); }

void TilePotion::Reset() {
    Tile::Reset();
    // Resets type and bonus but not the base value, which `InitTileProperties` sets.
    SetPotionType(POTION_TYPE::BASIC, 0);
}

void TilePotion::InitTileProperties(const BoardManager& /*board*/, int /*tag*/, bool /*tagBool*/) {
    m_value = UserPlayer::Instance().UnitStat().m_hpPotionValue;
}

// The ultimate potion ignores both base and bonus, and only the booster uses the bonus. Basic and
// poison potions return the base as it is, even if a bonus is stored.
int TilePotion::Value() const {
    if (m_potionType == POTION_TYPE::ULTIMATE) return FULL_HEAL;
    if (m_potionType == POTION_TYPE::POTION_BOOSTER)
        return m_value + GameUtils::GetStatPercentage(m_value, m_powerBonus);
    return m_value;
}

void TilePotion::SetPotionType(POTION_TYPE type, int powerBonus) {
    m_powerBonus = powerBonus;
    m_potionType = type;
    UpdateSprite();
}

void TilePotion::PlayCollected() {
    if (m_potionType == POTION_TYPE::POISON) {
        PlayEffect(Audio::TILE_POTION_POISON, FX::COLLECT_POTION_POISON);
    } else {
        PlayEffect(Audio::TILE_POTION, FX::COLLECT_POTION);
    }
}

void TileWeapon::UpdateSprite() { ShowVariant(*this, WEAPON_SPRITES, m_weaponType); }

void TileWeapon::Reset() {
    Tile::Reset();
    // `SetWeaponType` does not touch these two, so they are cleared here; otherwise a reused pod
    // would keep them.
    m_bonusDamage = 0;
    m_secondValue = 0;
    SetWeaponType(WEAPON_TYPE::BASIC, 0);
}

// The percentage applies to the base damage alone, and the flat bonus is added afterwards. A basic
// pod with damage 100 and flat bonus 7 gives 107, whatever its power bonus.
int TileWeapon::Damage() const {
    const bool isBoosted = m_weaponType == WEAPON_TYPE::WEAPON_BOOSTER || m_weaponType == WEAPON_TYPE::SPLIT_ATTACK ||
                           m_weaponType == WEAPON_TYPE::ULTIMATE;
    return m_damage + (isBoosted ? GameUtils::GetStatPercentage(m_damage, m_powerBonus) : 0) + m_bonusDamage;
}

void TileWeapon::SetWeaponType(WEAPON_TYPE type, int powerBonus) {
    // 150 becomes 50, while 30 and 100 are stored unchanged.
    RestoreWeaponType(type, powerBonus > 100 ? powerBonus - 100 : powerBonus);
}

// Stores the bonus without the reduction, so a recorded 120 stays 120 where `SetWeaponType` would
// make it 20.
void TileWeapon::RestoreWeaponType(WEAPON_TYPE type, int storedBonus) {
    m_weaponType = type;
    m_powerBonus = storedBonus;
    UpdateSprite();
}

void TileWeapon::PlayCollected() { PlayEffect(Audio::TILE_WEAPON, FX::COLLECT_POD); }

}  // namespace mv
