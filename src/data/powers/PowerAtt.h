/*
 * Describes what a power does as one record type per kind, behind a common base. Callers can ask
 * the base for the target tile type, the range and the selection type without knowing the kind,
 * and go to the subclass fields for the rest. The defaults in the base mean no restriction or no
 * range, and a kind overrides just what differs. Records are copied through Clone, and each keeps
 * a plain pointer back to its power.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "data/enums/Fx.h"
#include "data/enums/PowerEnums.h"
#include "data/powers/RangeExtend.h"
#include "data/units/PlayerUnitStat.h"

namespace mv {

// Declared only, because Power.h includes this header; a full include here would be circular.
class Power;

// What a power does: one subclass per kind, with that kind's parameters.
class PowerAttBase {
public:
    // Virtual because records are held and destroyed through pointers to the base.
    virtual ~PowerAttBase() = default;

    // Copies through a base pointer without knowing the kind. The result still has the old
    // m_powerSource until SetPowerSource is called.
    virtual std::shared_ptr<PowerAttBase> Clone() const = 0;
    // The default lets a kind without a tile filter accept every tile.
    virtual TILE_TYPE GetTargetTileType() const { return TILE_TYPE::ALL_TILES; }
    virtual bool HasSecondTileType() const { return false; }
    // Null means that the kind reports no range, so callers must test it. Otherwise it points into
    // this record and is valid only as long as the record lives.
    virtual const RangeExtend* GetTargetRange() const { return nullptr; }
    // Power forwards this answer as its own, so it must not depend on the state of the board.
    virtual bool GetIsBoardRecordDisabled() const { return false; }

    const std::string& GetSpriteName() const { return m_spriteName; }
    Power* GetPowerSource() const { return m_powerSource; }
    // The pointer owns nothing: it must be replaced after a Clone and must not be used once the
    // power is gone.
    void SetPowerSource(Power* power) { m_powerSource = power; }

    POWER_ATT_TYPE m_powerType;
    FX m_fxType = FX::NONE;
    std::string m_spriteName;
    // Starts from the constructor's choice, but is open to change per record, so read this field
    // and do not infer the selection from the kind.
    POWER_SELECTION_TYPE m_selectionType;
    // The power that owns this record.
    Power* m_powerSource = nullptr;

protected:
    // Kinds that pass no selection start as ENTIRE; wall, alien, shell and reinforcement powers
    // pass their own.
    explicit PowerAttBase(POWER_ATT_TYPE type, POWER_SELECTION_TYPE selection = POWER_SELECTION_TYPE::ENTIRE)
        : m_powerType(type), m_selectionType(selection) {}
};

// Destroys, collects, reveals or rearranges tiles.
class BoardPowerAtt : public PowerAttBase {
public:
    BoardPowerAtt() : PowerAttBase(POWER_ATT_TYPE::BOARD_POWER) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    TILE_TYPE GetTargetTileType() const override { return m_tileType; }
    const RangeExtend* GetTargetRange() const override { return &m_range; }
    // DEJAVU is the one board power that turns the recording off; it is decided by the type in the
    // record, so it follows a change of m_boardType.
    bool GetIsBoardRecordDisabled() const override { return m_boardType == BOARD_POWER_TYPE::DEJAVU; }

    BOARD_POWER_TYPE m_boardType = BOARD_POWER_TYPE::DESTROY;
    TILE_TYPE m_tileType = TILE_TYPE::ALL_TILES;
    bool m_affectHP = false;
    UnitStatValue m_unitStatValue;
    RangeExtend m_range;
};

// Arms the border walls.
class WallPowerAtt : public PowerAttBase {
public:
    // Neither a tile type nor a range is overridden, so this kind reports ALL_TILES and a null
    // range.
    WallPowerAtt() : PowerAttBase(POWER_ATT_TYPE::WALL_POWER, POWER_SELECTION_TYPE::WALL_ONLY) {}

    std::shared_ptr<PowerAttBase> Clone() const override;

    WALL_POWER_TYPE m_wallType = WALL_POWER_TYPE::DOUBLE_BOUNCE;
};

// Turns tiles of one kind into another.
class TransformPowerAtt : public PowerAttBase {
public:
    TransformPowerAtt() : PowerAttBase(POWER_ATT_TYPE::TRANSFORMATION_POWER) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    // Only the source kind is a target; m_toType plays no part in the aiming query.
    TILE_TYPE GetTargetTileType() const override { return m_fromType; }
    const RangeExtend* GetTargetRange() const override { return &m_range; }

    TILE_TYPE m_fromType = TILE_TYPE::TILE;  // ALL_TILES: anything but units
    TILE_TYPE m_toType = TILE_TYPE::TILE;    // ALL_TILES: a random kind per tile
    bool m_isMorphing = false;
    int m_tag = -1;
    RangeExtend m_range;
};

// Hurts or hinders robots.
class RobotPowerAtt : public PowerAttBase {
public:
    RobotPowerAtt() : PowerAttBase(POWER_ATT_TYPE::ROBOT_POWER) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    // Fixed to robots, unlike board and transform powers, whose target tile comes from their data.
    TILE_TYPE GetTargetTileType() const override { return TILE_TYPE::MONSTER; }
    const RangeExtend* GetTargetRange() const override { return &m_range; }

    ROBOT_POWER_TYPE m_robotType = ROBOT_POWER_TYPE::STUN;
    UnitStatValue m_unitStatValue;
    int m_percentage = 0;
    RangeExtend m_range;
};

// Upgrades weapons or potions.
class ModifyPowerAtt : public PowerAttBase {
public:
    ModifyPowerAtt() : PowerAttBase(POWER_ATT_TYPE::MODIFICATION_POWER) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    TILE_TYPE GetTargetTileType() const override { return m_tileType; }
    // The one kind that answers true here, so callers that support a second tile type must ask
    // before relying on the first alone.
    bool HasSecondTileType() const override { return true; }
    const RangeExtend* GetTargetRange() const override { return &m_range; }

    TILE_TYPE m_tileType = TILE_TYPE::TILE;
    RangeExtend m_range;
    WEAPON_TYPE m_weaponType = WEAPON_TYPE::BASIC;
    POTION_TYPE m_potionType = POTION_TYPE::BASIC;
    int m_value = 0;
};

// Gives the alien a form for its next move.
class AlienPowerAtt : public PowerAttBase {
public:
    AlienPowerAtt() : PowerAttBase(POWER_ATT_TYPE::ALIEN_POWER, POWER_SELECTION_TYPE::ALIEN_ONLY) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    TILE_TYPE GetTargetTileType() const override { return TILE_TYPE::ALIEN; }

    ALIEN_POWER_TYPE m_alienPowerType = ALIEN_POWER_TYPE::BLADE;
    TRIGGER_STATE m_triggerState = TRIGGER_STATE::NONE;
    TILE_TYPE m_triggerTileType = TILE_TYPE::ALL_TILES;
    UnitStatValue m_unitStatValue;
    // Reached through this field only: GetTargetRange keeps the base's null for this kind.
    RangeExtend m_range;
};

// Wraps the alien in a shell.
class AlienShellAtt : public PowerAttBase {
public:
    AlienShellAtt() : PowerAttBase(POWER_ATT_TYPE::ALIEN_SHELL, POWER_SELECTION_TYPE::ALIEN_ONLY) {}

    std::shared_ptr<PowerAttBase> Clone() const override;
    TILE_TYPE GetTargetTileType() const override { return TILE_TYPE::ALIEN; }

    POWER_SHELL_TYPE m_alienShellType = POWER_SHELL_TYPE::NONE;
    int m_percentage = 0;
};

// Chooses the tiles of the coming refill.
class ReinforcementPowerAtt : public PowerAttBase {
public:
    ReinforcementPowerAtt() : PowerAttBase(POWER_ATT_TYPE::REINFORCEMENT_POWER, POWER_SELECTION_TYPE::DROP_FILL_ONLY) {}

    std::shared_ptr<PowerAttBase> Clone() const override;

    // The tile to be supplied, not one to aim at: GetTargetTileType still answers ALL_TILES.
    TILE_TYPE m_tileType = TILE_TYPE::TILE;
};

}  // namespace mv
