/*
 * Carries out what the board pieces share: their place in the grid, their seal, state, statuses
 * and removal. Setting a state usually switches the piece on or off too, so `Destroy` plays the
 * effects first and changes the state last. A status that is removed leaves the list before the
 * virtual undo runs, whether it ran out, was replaced or was cleared. Subclasses change the look
 * and the end of a piece through virtual calls made from here.
 */
#include "board/tiles/Tile.h"

#include <algorithm>

#include "board/BoardFeedback.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

constexpr int DESTROYED_TAKES = 3;

}  // namespace

Vec2 TileBase::GridPosition() const { return GameUtils::GetTilePosition(Grid(), m_size); }

void TileBase::SetGrid(Vec2i grid, bool updatePosition) {
    m_x = grid.x;
    m_y = grid.y;
    if (updatePosition) SetPosition(GridPosition());
}

Tween TileBase::GlideToGrid(float duration) {
    m_glide.Kill();
    m_glide = Tweens::Move(*this, GridPosition(), duration);
    return m_glide;
}

Tile::Tile(TILE_TYPE type) : m_type(type) {}

void Tile::UpdateSprite() { SetSprite("tile_normal"); }

// `SetIsDisabled` redraws through the virtual `UpdateSprite`, so a subclass field that the sprite
// depends on must be clean before this runs, or be followed by another redraw.
void Tile::Reset() {
    m_statusEffectList.clear();
    SetIsSealed(false, false);
    SetIsDisabled(false);
}

void Tile::SetIsDisabled(bool value) {
    m_isDisabled = value;
    UpdateSprite();
}

// `m_sealedSprite` is set only while a field sprite is on loan from the effects pool. Sealing
// twice therefore borrows one sprite, and unsealing twice returns it once.
void Tile::SetIsSealed(bool value, bool animated) {
    m_isSealed = value;
    if (value && m_sealedSprite == nullptr) {
        m_sealedSprite = &Effects().GetRobotField();
        m_sealedSprite->SetOrder(BoardOrder::FORCE_FIELD);
        m_sealedSprite->SetParent(*this);
        m_sealedSprite->SetPosition({0, 0});
    } else if (!value && m_sealedSprite != nullptr) {
        if (animated) ShowEffect(FX::BREAK_FORCE_FIELD);
        Effects().AddEffectObjectToPool(*std::exchange(m_sealedSprite, nullptr));
    }
}

void Tile::SetTileState(TILE_STATE state) {
    m_state = state;
    // A piece marked for destruction keeps its visibility until `Destroy` gives it the final
    // state.
    if (state != TILE_STATE::TO_BE_DESTROYED) SetActive(state == TILE_STATE::ACTIVE);
}

void Tile::Destroy(DESTROYED_EFFECT_TYPE type) {
    PlayDeadAnimation(type);
    SetTileState(TILE_STATE::DESTROYED);
}

void Tile::PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) {
    if (type == DESTROYED_EFFECT_TYPE::COLLECT) {
        PlayCollected();
    } else if (type == DESTROYED_EFFECT_TYPE::DESTROY) {
        PlayEffect(AudioManager::GetAudioVariation(Audio::TILE_DESTROYED_1, DESTROYED_TAKES), FX::TILE_DESTROYED);
    }
}

void Tile::PlayCollected() {
    PlayEffect(AudioManager::GetAudioVariation(Audio::TILE_DESTROYED_1, DESTROYED_TAKES), FX::COLLECT_TILE);
}

void Tile::PlayEffect(Audio sound, FX effect) const {
    PlaySound(sound);
    ShowEffect(effect);
}

void Tile::ShowEffect(FX effect) const { Effects().ShowFX(effect, Position()); }

bool Tile::AddStatusEffect(const StatusEffect& effect, bool stackable) {
    if (!stackable) RemoveStatusEffect(effect.m_type);
    return false;
}

const StatusEffect* Tile::GetStatusEffect(STATUS_EFFECT_TYPE type) const {
    const auto found = std::ranges::find(m_statusEffectList, type, &StatusEffect::m_type);
    return found == m_statusEffectList.end() ? nullptr : &*found;
}

void Tile::RemoveStatusEffect(STATUS_EFFECT_TYPE type) {
    if (const StatusEffect* effect = GetStatusEffect(type)) UndoAndRemoveStatus(effect - m_statusEffectList.data());
}

void Tile::UpdateStatusEffectsStep() {
    // The index moves on only past a status that stays. When entry 0 ends, the old entry 1 slides
    // into its place and is handled next.
    for (std::size_t i = 0; i < m_statusEffectList.size();) {
        StatusEffect& effect = m_statusEffectList[i];
        if (!effect.IsInfinite()) effect.Step();
        if (effect.m_duration == 0) {
            UndoAndRemoveStatus(i);
        } else {
            ++i;
        }
    }
}

void Tile::ClearStatusEffects() {
    while (!m_statusEffectList.empty()) UndoAndRemoveStatus(0);
}

void Tile::UndoAndRemoveStatus(std::size_t index) {
    // This must be a copy, because the erase below ends the life of the list's own entry.
    const StatusEffect effect = m_statusEffectList[index];
    m_statusEffectList.erase(m_statusEffectList.begin() + static_cast<std::ptrdiff_t>(index));
    ResetStatusEffect(effect);
}

}  // namespace mv
