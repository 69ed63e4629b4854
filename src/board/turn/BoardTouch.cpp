// The player's finger on the board: taps, long presses and the aiming of powers. Swipes are in slide/BoardSlide.cpp.
#include <spdlog/spdlog.h>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/PowerHighlights.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/Power.h"
#include "units/alien/Alien.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

constexpr int ARROW_MANA_COST = 1;
constexpr float ARROW_EFFECT_OFFSET = 49.2f;

// Call it after the arrow has turned, because both the place and the rotation are read from its
// present direction. Without an effect object nothing is shown, but the turn of the arrow stands.
void ShowNewDirection(const TileDirection& arrow) {
    Particles* effect = Effects().GetFXObject(FX::ACTIVATE_ARROW);
    if (effect == nullptr) return;
    effect->SetPosition(arrow.Position() +
                        Vec2(GameUtils::GetMoveFromDirection(arrow.Direction())) * ARROW_EFFECT_OFFSET);
    // The effect is drawn pointing down.
    effect->SetStartRotation(GameUtils::GetEulerAngleByDirection(GameUtils::GetOppositeDirection(arrow.Direction())));
    effect->Play();
}

}  // namespace

Vec2 BoardManager::GetTouchOnBoardPosition(Vec2 touchPos) const { return m_tileRoot->ToLocal(touchPos); }

// Empty outside the board and also outside the player's phase, so taps that go through here do
// nothing while pieces move or a state change is pending.
std::optional<Vec2i> BoardManager::IsTouchOnTile(Vec2 inputPos) const {
    const Vec2i grid = GameUtils::ConvertPositionToTile(GetTouchOnBoardPosition(inputPos));
    if (!IsPlayerPhase() || !GameUtils::IsTileWithinBoundary(grid)) return std::nullopt;
    return grid;
}

Tile* BoardManager::GetTouchTile(Vec2 inputPos) const {
    const std::optional<Vec2i> grid = IsTouchOnTile(inputPos);
    // Null can mean a touch that does not count or a cell without a tile; callers treat both
    // alike.
    return grid ? TileAt(*grid) : nullptr;
}

// Has no phase check, unlike IsTouchOnTile, so it answers in every board state.
bool BoardManager::IsTouchOnPlayer(Vec2 inputPos) const {
    return m_alien->IsOnSameGrid(GameUtils::ConvertPositionToTile(GetTouchOnBoardPosition(inputPos)));
}

void BoardManager::TouchUpTile(Vec2 inputPos, bool showInfo) {
    Tile* tile = GetTouchTile(inputPos);
    if (tile == nullptr) return;
    if (showInfo) {
        ShowTileInfoCallback.Raise(tile);
    } else {
        ActivateTile(*tile);
    }
}

// Choosing an arrow costs mana; turning the chosen one again is free.
void BoardManager::ActivateTile(Tile& tile) {
    // A disabled tile swallows the tap before any mana is spent.
    if (tile.IsDisabled()) return;
    auto* arrow = dynamic_cast<TileDirection*>(&tile);
    if (arrow == nullptr) {
        EffectManager::ShowIdleEffect(tile);
        return;
    }

    // Only the latest arrow is remembered. With 1 mana, the first tap on an arrow spends it,
    // further taps on that arrow are free, and a tap on another one is refused. Going back to an
    // earlier arrow after choosing another costs mana again.
    if (arrow != m_lastActivatedTile) {
        // Tested before anything changes, so a refusal leaves the previous arrow chosen and
        // highlighted.
        if (!m_alien->IsManaEnough(ARROW_MANA_COST)) {
            NotEnoughManaCallback.Raise();
            spdlog::info("Not enough of MANA");
            return;
        }
        m_alien->ConsumeMana(ARROW_MANA_COST);
        m_highlight->SetPosition(arrow->GridPosition());
        m_highlight->SetActive(true);
        m_lastActivatedTile = arrow;
    }
    arrow->RotateClockwise();
    ShowNewDirection(*arrow);
}

// Runs on entry to the MOVING state, so a choice lasts until the alien sets off; after that the
// same arrow has to be paid for again.
void BoardManager::ResetLastActivatedTile() {
    m_highlight->SetActive(false);
    m_lastActivatedTile = nullptr;
}

PowerTarget BoardManager::ShowPowerHighlights(Power& power, bool animated) {
    PowerTarget target = m_powerManager->GetPowerTarget(power);
    m_powerHighlights->Show(*this, target, animated);
    // The alien's own effect is not part of the board highlights. ClearPowerHighlights leaves it
    // on, and HidePowerSelection takes it off.
    if (target.m_type == POWER_SELECTION_TYPE::ALIEN_ONLY) m_alien->SetPowerSelectEffectVisible(true);
    return target;
}

void BoardManager::ClearPowerHighlights(bool destroyAll) {
    m_powerHighlights->HideMarks();
    if (destroyAll) m_powerHighlights->ReleaseTiles();
}

void BoardManager::HidePowerSelection() { m_alien->SetPowerSelectEffectVisible(false); }

}  // namespace mv
