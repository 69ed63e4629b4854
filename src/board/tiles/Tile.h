// A piece that can stand in the grid. By itself it is the plain floor tile; every other kind and the units derive from
// it.
#pragma once

#include <vector>

#include "board/tiles/TileBase.h"
#include "units/StatusEffect.h"

namespace mv {

class BoardManager;
enum class Audio;
enum class FX;

class Tile : public TileBase {
public:
    explicit Tile(TILE_TYPE type = TILE_TYPE::TILE);

    void UpdateSprite() override;
    // Drops the statuses without undoing them.
    void Reset() override;

    virtual bool IsDestroyable() const { return true; }
    // The variant within the kind, as a drop record or a mimic passes it to `InitTileProperties`.
    virtual int TileTag() const { return -1; }
    virtual void InitTileProperties(const BoardManager& /*board*/, int /*tag*/, bool /*tagBool*/) {}
    virtual void PlayDeadAnimation(DESTROYED_EFFECT_TYPE type);
    virtual void SetMovingEffects(bool /*value*/) {}
    virtual void SetIsDisabled(bool value);

    // True when the status is kept, which only units do. One that does not stack first removes its predecessor.
    virtual bool AddStatusEffect(const StatusEffect& effect, bool stackable);
    // Undoes what a status did, once it is off the list.
    virtual bool ResetStatusEffect(const StatusEffect& /*effect*/) { return false; }
    // The first status of that type, or null.
    const StatusEffect* GetStatusEffect(STATUS_EFFECT_TYPE type) const;
    bool ContainsStatusEffect(STATUS_EFFECT_TYPE type) const { return GetStatusEffect(type) != nullptr; }
    const std::vector<StatusEffect>& StatusEffectList() const { return m_statusEffectList; }
    void RemoveStatusEffect(STATUS_EFFECT_TYPE type);
    // One turn passes.
    void UpdateStatusEffectsStep();
    void ClearStatusEffects();

    TILE_TYPE TileType() const { return m_type; }
    bool IsUnit() const { return m_type == TILE_TYPE::MONSTER || m_type == TILE_TYPE::ALIEN; }
    TILE_STATE TileState() const { return m_state; }
    // Neither pooled nor on its way out.
    bool IsInPlay() const { return m_state == TILE_STATE::ACTIVE; }
    void SetTileState(TILE_STATE state);
    bool IsSealed() const { return m_isSealed; }
    bool IsDisabled() const { return m_isDisabled; }
    bool IsTransformable() const { return !m_isDisabled && !m_isSealed; }
    void SetIsSealed(bool value, bool animated);
    // The piece's own part of being removed; `BoardManager::DestroyTile` does the rest.
    void Destroy(DESTROYED_EFFECT_TYPE type);

    const TILE_TYPE m_type;

protected:
    // The sound and effect of being collected, which is all that most kinds change about their end.
    virtual void PlayCollected();
    void PlayEffect(Audio sound, FX effect) const;
    void ShowEffect(FX effect) const;

    bool m_isDisabled = false;
    std::vector<StatusEffect> m_statusEffectList;

private:
    void UndoAndRemoveStatus(std::size_t index);

    TILE_STATE m_state = TILE_STATE::REST;
    bool m_isSealed = false;
    Sprite* m_sealedSprite = nullptr;
};

}  // namespace mv
