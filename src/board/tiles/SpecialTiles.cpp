/*
 * Defines the board pieces with behaviour of their own: arrows, stones, linked portals and
 * jumpers, lava, mimics, rockets and towers. Most setters store a value and call `UpdateSprite`,
 * which chooses the sprite from the current state. Board setup passes a tag that arrows and stones
 * turn into their variant, with a fallback for tags out of range.
 */
#include "board/tiles/SpecialTiles.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "board/BoardFeedback.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {

void TileDirection::UpdateSprite() {
    // The sprite name is built from the enumerator's name, so renaming a direction also changes
    // the sprite that is asked for.
    const std::string word = LowerEnumName(m_dir);
    if (m_isDisabled) {
        SetSprite("tile_arrow_" + word + "_freeze");
    } else {
        SetSprite((m_isHover ? "tile_arrow_flash_" : "tile_arrow_") + word);
    }
}

void TileDirection::Reset() {
    m_isHover = false;
    Tile::Reset();
}

void TileDirection::InitTileProperties(const BoardManager& /*board*/, int tag, bool tagBool) {
    const auto tagged = static_cast<DIRECTION>(tag);
    // A tag that is no real direction means a random one.
    m_dir = IsRealValue(tagged) ? tagged : GameUtils::GetRandomDirection();
    SetIsHover(tagBool);
}

void TileDirection::SetIsDisabled(bool value) {
    // Disabling drops the hover for good; enabling the arrow again does not bring it back.
    if (value) m_isHover = false;
    Tile::SetIsDisabled(value);
}

void TileDirection::SetDirection(DIRECTION dir) {
    m_dir = dir;
    UpdateSprite();
}

void TileDirection::RotateClockwise() {
    SetDirection(GameUtils::RotateDirectionCW(m_dir));
    PlayAnyTake(Audio::TILE_DIRETION_CHANGE_1, 3);
}

void TileDirection::SetIsHover(bool value) {
    m_isHover = value;
    UpdateSprite();
}

void TileDirection::PlayCollected() {
    PlayEffect(m_isHover ? Audio::TILE_AIR_ARROW : Audio::TILE_DIRECTION, FX::COLLECT_ARROW);
}

void TileObstacle::UpdateSprite() {
    switch (m_obstacleType) {
        case OBSTACLE_TYPE::NORMAL: return SetSprite("tile_stone");
        case OBSTACLE_TYPE::BOUNCE: return SetSprite("tile_stone_bounce");
        case OBSTACLE_TYPE::EXPLOSION: return SetSprite("tile_stone_dynamite");
    }
}

void TileObstacle::InitTileProperties(const BoardManager& /*board*/, int tag, bool /*tagBool*/) {
    m_isMarkByExplosion = false;
    // `EXPLOSION` is the upper bound, so a type added after it would be read as `NORMAL` until
    // this check is extended.
    const bool isKnown = tag >= 0 && tag <= ToInt(OBSTACLE_TYPE::EXPLOSION);
    SetObstacleType(isKnown ? static_cast<OBSTACLE_TYPE>(tag) : OBSTACLE_TYPE::NORMAL);
}

void TileObstacle::SetObstacleType(OBSTACLE_TYPE type) {
    m_obstacleType = type;
    UpdateSprite();
}

void TileObstacle::PlayCollected() {
    PlayEffect(AudioManager::GetAudioVariation(Audio::TILE_OBSTACLE_1, 4), FX::BREAK_STONE);
}

void PairedTile::Reset() {
    Tile::Reset();
    Link(nullptr, NO_PAIR);
}

// Sets one side only, so joining two pieces takes a call on each. Without a partner the given pair
// number is ignored.
void PairedTile::Link(PairedTile* partner, int pair) {
    m_partner = partner;
    m_pair = partner != nullptr ? pair : NO_PAIR;
    UpdateSprite();
}

void TilePortal::UpdateSprite() {
    SetSprite(Pair() == NO_PAIR ? "tile_portal_broken" : fmt::format("tile_portal_{}", Pair()));
}

void TilePortal::PlayCollected() { PlayEffect(Audio::TILE_PORTAL, FX::ACTIVATE_PORTAL); }

void TileJumper::UpdateSprite() {
    if (Partner() != nullptr && Pair() == NO_PAIR) spdlog::warn("A tile jumper is linked without a pair number");
    // A jumper that is activating and has lost its partner keeps the sprite it had.
    if (Partner() != nullptr || !m_isActivating) SetSprite(fmt::format("tile_jump_{}", Pair() + 1));
}

void TileJumper::Reset() {
    // Has to precede the base reset, which unlinks the piece and refreshes the sprite; with the
    // flag still set, the old sprite would stay.
    m_isActivating = false;
    PairedTile::Reset();
}

void TileJumper::PlayCollected() { PlayEffect(Audio::TILE_JUMP, FX::ACTIVATE_PORTAL); }

int TileLava::GetLavaDamage(int maxHealth) const { return GameUtils::GetValueByPercentage(maxHealth, m_percent); }

void TileLava::PlayCollected() { ShowEffect(FX::COLLECT_LAVA); }

std::optional<DIRECTION> TileMimic::IsTileNearby(Vec2i grid) const {
    // Only the four side neighbours count: an offset of (0, -1) sums to 1, a diagonal (1, 1) to 2,
    // and the mimic's own cell to 0.
    const Vec2i offset = grid - Grid();
    if (std::abs(offset.x) + std::abs(offset.y) != 1) return std::nullopt;
    return GameUtils::GetMoveDirection(offset);
}

void TileRocket::UpdateSprite() {
    SetSortingLayer(BoardOrder::MISSILE);
    Play("Drill");
}

void TileRocket::SetSpriteFacing(DIRECTION facing) {
    Tile::SetSpriteFacing(facing);
    SetRotation(GameUtils::GetEulerAngleByDirection(facing));
}

void TileRocket::SetRocketProperties(int damage, const RangeBasic& range, const std::optional<RangeBasic>& range2) {
    m_damage = damage;
    m_range = range;
    m_range2 = range2;
    m_particle = Effects().GetFXObject(FX::ROCKET_SMOKE);
    // With no effect object to be had, the rocket flies without smoke.
    if (!m_particle) return;
    m_particle->SetParent(*this);
    m_particle->SetPosition({0, -40});
}

void TileRocket::PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) {
    Tile::PlayDeadAnimation(type);
    if (!m_particle) return;
    // The smoke is handed back to the effects, so it does not stay attached to the piece. Emptying
    // the handle makes a repeated call skip this part.
    m_particle->SetActive(false);
    m_particle->SetParent(Effects());
    m_particle = {};
}

// Replaces the base animation entirely, so the tower looks the same however it is destroyed.
void TileTower::PlayDeadAnimation(DESTROYED_EFFECT_TYPE /*type*/) {
    PlayEffect(Audio::ROBOT_DIED, FX::ROBOT_DESTROYED);
}

void TileTower::PlayHit() const { PlayEffect(AudioManager::GetAudioVariation(Audio::HIT_ROBOT_1, 3), FX::MELEE_HIT); }

}  // namespace mv
