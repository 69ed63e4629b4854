// The pickups: gold, sparks, crystals, potions, collection items and weapon pods.
#pragma once

#include <string>

#include "board/tiles/Tile.h"
#include "data/enums/CardEnums.h"

namespace mv {

// Gold carries no amount: the level's loot data values it by size when it is collected.
class TileGoldBase : public Tile {
protected:
    using Tile::Tile;
    void PlayCollected() override;
};

class TileSmallGold : public TileGoldBase {
public:
    TileSmallGold() : TileGoldBase(TILE_TYPE::SMALL_GOLD) {}
    void UpdateSprite() override { SetSprite("tile_coin_s"); }
};

class TileMediumGold : public TileGoldBase {
public:
    TileMediumGold() : TileGoldBase(TILE_TYPE::MEDIUM_GOLD) {}
    void UpdateSprite() override { SetSprite("tile_coin_m"); }
};

class TileBigGold : public TileGoldBase {
public:
    TileBigGold() : TileGoldBase(TILE_TYPE::BIG_GOLD) {}
    void UpdateSprite() override { SetSprite("tile_coin_b"); }
};

// A spark in one of the five card colours, drawn at random whatever its tag.
class TileSparkBase : public Tile {
public:
    int TileTag() const override { return static_cast<int>(m_sparkColor); }
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;
    POWER_CARD_COLOR SparkColor() const { return m_sparkColor; }
    void SetSparkColor(POWER_CARD_COLOR color);

protected:
    using Tile::Tile;
    void PlayCollected() override;

private:
    POWER_CARD_COLOR m_sparkColor = POWER_CARD_COLOR::RED;
};

class TileSmallSpark : public TileSparkBase {
public:
    TileSmallSpark() : TileSparkBase(TILE_TYPE::SMALL_SPARK) {}
    static std::string GetSpriteName(POWER_CARD_COLOR color);
    void UpdateSprite() override;
};

class TileBigSpark : public TileSparkBase {
public:
    TileBigSpark() : TileSparkBase(TILE_TYPE::BIG_SPARK) {}
    static std::string GetSpriteName(POWER_CARD_COLOR color);
    void UpdateSprite() override;
};

class TileSupremeSpark : public Tile {
public:
    TileSupremeSpark() : Tile(TILE_TYPE::SUPREME_SPARK) {}
    // `TOTAL` gives the icon of an unknown spark.
    static std::string GetSpriteName(SUPREME_SPARK_TYPE type);
    void UpdateSprite() override;
    int TileTag() const override { return static_cast<int>(m_supremeType); }
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;
    SUPREME_SPARK_TYPE SupremeType() const { return m_supremeType; }
    void SetSupremeType(SUPREME_SPARK_TYPE type);

private:
    void PlayCollected() override;

    SUPREME_SPARK_TYPE m_supremeType = SUPREME_SPARK_TYPE::ARROW_SPARK;
};

// Gives mana, unless it is cracked (disabled).
class TileCrystal : public Tile {
public:
    TileCrystal() : Tile(TILE_TYPE::CRYSTAL) {}
    void UpdateSprite() override;
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;
    int Value() const { return m_value; }
    // It gives all the mana that the alien can hold, until it returns to its pool.
    void MakeFull() { m_value = FULL_VALUE; }
    // Leaves the look for a later `UpdateSprite`.
    void SetDisabledOnly(bool value) { m_isDisabled = value; }

private:
    static constexpr int FULL_VALUE = 999;

    void PlayCollected() override;

    int m_value = 5;
};

class TilePotion : public Tile {
public:
    TilePotion() : Tile(TILE_TYPE::POTION) {}
    void UpdateSprite() override;
    void Reset() override;
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;

    // The hit points healed; for poison, the percentage of the alien's maximum that it takes each turn.
    int Value() const;
    int BaseValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    POTION_TYPE PotionType() const { return m_potionType; }
    int PowerBonus() const { return m_powerBonus; }
    void SetPotionType(POTION_TYPE type, int powerBonus);

private:
    void PlayCollected() override;

    int m_value = 5;
    int m_powerBonus = 0;
    POTION_TYPE m_potionType = POTION_TYPE::BASIC;
};

// Gives nothing by itself; only conditions on tiles travelled count it.
class TileCollection : public Tile {
public:
    TileCollection() : Tile(TILE_TYPE::COLLECTION) {}
    void UpdateSprite() override { SetSprite("tile_item_001"); }
};

// A pod that fires at the monsters when it is collected, with the damage it is given at that moment.
class TileWeapon : public Tile {
public:
    // The flight time of its shot, in seconds.
    static constexpr float DURATION = 0.2f;

    TileWeapon() : Tile(TILE_TYPE::WEAPON) {}
    void UpdateSprite() override;
    void Reset() override;

    int Damage() const;
    void SetDamage(int damage) { m_damage = damage; }
    void SetBonusDamage(int bonus) { m_bonusDamage = bonus; }
    WEAPON_TYPE WeaponType() const { return m_weaponType; }
    int PowerBonus() const { return m_powerBonus; }
    // A bonus above 100 is taken for a whole percentage, and stored less 100.
    void SetWeaponType(WEAPON_TYPE type, int powerBonus);
    // Takes the bonus as `PowerBonus` gave it.
    void RestoreWeaponType(WEAPON_TYPE type, int storedBonus);
    // The poison of a poison pod, as a percentage of its damage.
    int SecondValue() const { return m_secondValue; }
    void SetWeaponSecondValue(int value) { m_secondValue = value; }

private:
    void PlayCollected() override;

    int m_damage = 0;
    int m_bonusDamage = 0;
    int m_powerBonus = 0;
    int m_secondValue = 0;
    WEAPON_TYPE m_weaponType = WEAPON_TYPE::BASIC;
};

}  // namespace mv
