// The powers that destroy, collect, upgrade and transform tiles.
#include <spdlog/spdlog.h>

#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/Power.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

constexpr float METEOR_SECONDS = 0.4f;
// In cells, from where it lands.
const Vec2i METEOR_ORIGIN{2, 6};
constexpr float EXPLOSION_SECONDS = 0.5f;
constexpr float CRUMBLE_SECONDS = 0.8f;
constexpr float COLLECT_INTERVAL = 0.06f;
constexpr float REVEAL_SECONDS = 1;
constexpr float SWIRL_SECONDS = 0.4f;
constexpr float SHUFFLE_SECONDS = 1;
constexpr float UPGRADE_FADE_SECONDS = 0.2f;
constexpr float UPGRADE_SECONDS = 0.3f;
constexpr float TRANSFORM_SECONDS = 0.6f;
constexpr int MAX_RANDOM_CRYSTALS = 2;
constexpr int DESTROY_SOUND_COUNT = 3;

Vec2 PositionOf(Vec2i cell) { return GameUtils::GetTilePosition(cell); }

// True for a power whose health change is aimed at the player. PlayDestroyLeadIn uses it to make
// the caster pay, and DestroyCells to spread the damage to all monsters.
bool CostsHealth(const BoardPowerAtt& att) {
    return att.m_affectHP && att.m_unitStatValue.m_targetUser == USER_TYPE::PLAYER;
}

// A random range takes only some of its cells.
GridList DrawCells(GridList cells, const RangeExtend& range) {
    if (!range.m_isRandom) return cells;
    // Too few cells is only worth a warning, and the power goes on with what there is. std::ssize
    // is signed, so a negative range compares correctly here.
    if (range.m_randomRange > std::ssize(cells)) {
        spdlog::warn("A random range asks for {} cells and finds only {}", range.m_randomRange, cells.size());
    }
    // Shuffling before the cut is what makes the choice random, since resize just keeps the front
    // of the list.
    Random::Shuffle(cells);
    // The clamp stops resize from adding cells that were never targeted. Asking for 5 out of 3
    // cells keeps 3, and a negative range keeps none.
    cells.resize(std::clamp(range.m_randomRange, 0, static_cast<int>(cells.size())));
    return cells;
}

const char* UpgradeFlashName(const ModifyPowerAtt& att) {
    if (att.m_tileType == TILE_TYPE::WEAPON) return "eft_pod_power";
    return att.m_potionType == POTION_TYPE::ULTIMATE ? "eft_potionmax_power" : "eft_potion_power";
}

void Upgrade(Tile* tile, const ModifyPowerAtt& att) {
    if (auto* potion = dynamic_cast<TilePotion*>(tile)) potion->SetPotionType(att.m_potionType, att.m_value);
    if (auto* weapon = dynamic_cast<TileWeapon*>(tile)) {
        const bool isPoison = att.m_weaponType == WEAPON_TYPE::POISON;
        // Poison keeps its strength in the second value and has 0 as its first. With an m_value of
        // 3, a poison weapon gets 0 and 3, while any other type gets 3 and its second value is not
        // touched.
        weapon->SetWeaponType(att.m_weaponType, isPoison ? 0 : att.m_value);
        if (isPoison) weapon->SetWeaponSecondValue(att.m_value);
    }
}

// The tag matters for obstacles only, where it tells the bouncing kind from the rest.
Audio TransformSound(TILE_TYPE to, int tag) {
    switch (to) {
        case TILE_TYPE::OBSTACLE:
            return tag == ToInt(OBSTACLE_TYPE::BOUNCE) ? Audio::POWER_TRANSFORM_SPRING_STONE
                                                       : Audio::POWER_TRANSFORM_STONE;
        case TILE_TYPE::DIRECTION: return Audio::POWER_TRANSFORM_ARROW;
        case TILE_TYPE::PORTAL: return Audio::POWER_TRANSFORM_PORTAL;
        default: return Audio::POWER_TRANSFORM;
    }
}

// A pair needs two cells. With fewer nothing opens, and with more only the first two are used, so
// the order left by DrawCells decides where the portals appear.
void OpenPortals(BoardManager& board, const GridList& cells) {
    if (!board.IsAvailablePortalPair()) {
        spdlog::warn("Reach MAX Portal Count on board!");
    } else if (cells.size() >= 2) {
        board.SpawnPortalPair(cells[0], cells[1], TRANSFORM_SECONDS);
    }
}

void Swirl(Audio sound) {
    EffectManager::Instance().ShowFX(FX::SHUFFLE, {0, 0}, 0, /*isTileRoot=*/false);
    PlaySound(sound);
}

}  // namespace

// The target comes from PowerManager::GetPowerTarget. DESTROY and COLLECT leave gaps and so end
// with a refill; the cases from SHUFFLE down do not read the target at all.
Routine PowerManager::PlayBoardPower(const BoardPowerAtt* att, PowerTarget target) {
    switch (att->m_boardType) {
        case BOARD_POWER_TYPE::DESTROY:
            co_await PlayDestroyLeadIn(att, target);
            DestroyCells(*att, target.m_gridList);
            co_await RefillAndSettle();
            break;
        case BOARD_POWER_TYPE::COLLECT:
            for (const Vec2i& cell : target.m_gridList) {
                m_boardManager->CollectTile(cell, /*instant=*/false);
                // The pause follows each tile, the last one included, so 5 tiles take 0.3 seconds
                // before the refill begins.
                co_await WaitSeconds(COLLECT_INTERVAL);
            }
            co_await RefillAndSettle();
            break;
        case BOARD_POWER_TYPE::REVEAL: co_await RevealStones(target.m_gridList); break;
        case BOARD_POWER_TYPE::SHUFFLE:
            Swirl(Audio::POWER_SHUFFLE);
            co_await WaitSeconds(SWIRL_SECONDS);
            m_boardManager->ShuffleBoard(/*includeAlien=*/true, SHUFFLE_SECONDS);
            // The shuffle is told to take this long, and the same wait keeps the power from ending
            // while tiles still move.
            co_await WaitSeconds(SHUFFLE_SECONDS);
            break;
        case BOARD_POWER_TYPE::DEJAVU:
            Swirl(Audio::POWER_DEJAVU);
            co_await WaitSeconds(SWIRL_SECONDS);
            co_await m_boardManager->RevertToLastRecordedBoard();
            break;
        case BOARD_POWER_TYPE::FOUR_RIDERS: m_boardManager->SummonFourRiders(); break;
    }
}

// The effect type chooses the lead-in. A power with any other effect passes straight through,
// without a wait, and its cells are destroyed at once.
Routine PowerManager::PlayDestroyLeadIn(const BoardPowerAtt* att, PowerTarget target) {
    auto& effects = EffectManager::Instance();
    if (att->m_fxType == FX::FIRE_METEOR) {
        // Meteors fall on the whole area, also on cells where nothing will be destroyed. One that
        // lands on (3, 1) starts from (5, 7).
        for (const Vec2i& cell : target.m_allGrids) {
            effects.ShowFX(FX::FIRE_METEOR, PositionOf(cell + METEOR_ORIGIN), PositionOf(cell), METEOR_SECONDS, 0,
                           true);
        }
        PlaySound(Audio::POWER_METEOR_FALLING);
        co_await WaitSeconds(METEOR_SECONDS);
    } else if (att->m_fxType == FX::SELF_EXPLOSION) {
        PlaySound(Audio::POWER_METEOR_LANDED);
        effects.ShowFX(FX::SELF_EXPLOSION, Caster().Position());
        if (CostsHealth(*att)) {
            // The caster pays here, before DestroyCells runs, so the cost is taken even if no cell
            // holds a target.
            Caster().TakeDamage(Amount(att->m_unitStatValue), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::NONE);
        }
        co_await WaitSeconds(EXPLOSION_SECONDS);
    } else if (att->m_fxType == FX::DESTROY_ALL_STONES) {
        for (const Vec2i& cell : target.m_gridList) {
            // The targets may include other kinds of tile, and only obstacles are shown crumbling.
            if (dynamic_cast<TileObstacle*>(m_boardManager->TileAt(cell))) {
                effects.ShowFX(FX::DESTROY_ALL_STONES, PositionOf(cell));
            }
        }
        PlaySound(Audio::POWER_DESTROY_STONES);
        co_await WaitSeconds(CRUMBLE_SECONDS);
    }
}

// Each cell is looked up again, since the lead-in has waited since the targets were chosen.
// Monsters are hurt and stay until the clean-up at the end; other tiles are destroyed at once.
void PowerManager::DestroyCells(const BoardPowerAtt& att, const Cells& cells) {
    const int damage = Amount(att.m_unitStatValue);
    // This is a copy to tick off: a monster is hurt only while it is still listed. One that covers
    // two of the cells is erased at the first, and the second does nothing.
    Monsters unhit = m_monsterManager->MonsterList();
    for (const Vec2i& cell : cells) {
        Tile* tile = m_boardManager->TileAt(cell);
        if (TileMonster* monster = AsMonster(tile)) {
            if (std::erase(unhit, monster) > 0) Hurt(*monster, damage, DAMAGE_EFFECT_TYPE::NONE);
        } else if (tile != &Caster()) {
            // The caster can stand inside its own area and must not be removed from the board like
            // an ordinary tile.
            m_boardManager->DestroyTile(tile, DESTROYED_EFFECT_TYPE::DESTROY);
        }
    }
    const bool isBlast = att.m_fxType == FX::SELF_EXPLOSION || att.m_fxType == FX::FIRE_METEOR;
    PlaySound(isBlast ? Audio::POWER_METEOR_LANDED
                      : AudioManager::GetAudioVariation(Audio::TILE_DESTROYED_1, DESTROY_SOUND_COUNT));
    EffectManager::Instance().ShakeCamera();
    if (CostsHealth(att)) {
        // A power paid for with the player's health hits all the monsters on the board, wherever
        // they stand. The loop runs over a copy, so a change to the manager's list while they are
        // hurt cannot disturb it.
        for (TileMonster* monster : Monsters(m_monsterManager->MonsterList())) {
            Hurt(*monster, damage, DAMAGE_EFFECT_TYPE::NONE);
        }
    }
    // The result can be ignored because PlayBoardPower refills after this in any case.
    m_monsterManager->CleanDeadMonsters();
}

Routine PowerManager::RevealStones(Cells cells) {
    auto& effects = EffectManager::Instance();
    for (const Vec2i& cell : cells) {
        // The tile is used without a null check, so the cells must all be occupied.
        // GetBoardPowerTarget sees to that by listing only cells that hold a tile.
        FlashAt(effects.GetTileTransformFlash(), *m_boardManager->TileAt(cell));
        effects.ShowFX(FX::REVEAL_STONE, PositionOf(cell));
        PlaySound(Audio::POWER_REVEAL_STONES);
    }
    co_await WaitSeconds(REVEAL_SECONDS);
    for (const Vec2i& cell : cells) {
        // Tiles are looked up afresh after the wait, and a cell that no longer holds an obstacle
        // is passed over.
        if (auto* stone = dynamic_cast<TileObstacle*>(m_boardManager->TileAt(cell))) {
            m_boardManager->BreakObstacle(*stone, /*triggerExplosion=*/false, /*isStoneExplosion=*/false);
        }
    }
}

// The flash rises first, the items change under it, and it then fades. With cells to upgrade this
// takes 0.6 seconds; with none, only the closing 0.3.
Routine PowerManager::PlayModification(const ModifyPowerAtt* att, Cells cells) {
    cells = DrawCells(cells, att->m_range);
    if (!cells.empty()) {
        auto& effects = EffectManager::Instance();
        for (const Vec2i& cell : cells) {
            Sprite& flash = effects.GetEffectSprite(UpgradeFlashName(*att));
            flash.SetPosition(PositionOf(cell));
            effects.FadeInSprite(flash, /*destroy=*/false, 0, UPGRADE_FADE_SECONDS);
            // The flash is full after 0.2 seconds and begins to fade at 0.3, the moment at which
            // the wait below ends and the items change. The fade-out also destroys the sprite, so
            // nothing may use it afterwards.
            effects.FadeOutSprite(flash, /*destroy=*/true, UPGRADE_SECONDS, UPGRADE_FADE_SECONDS);
        }
        co_await WaitSeconds(UPGRADE_SECONDS);
        for (const Vec2i& cell : cells) Upgrade(m_boardManager->TileAt(cell), *att);
        PlaySound(Audio::POWER_TRANSFORM);
    }
    co_await WaitSeconds(UPGRADE_SECONDS);
}

Routine PowerManager::PlayTransformation(const TransformPowerAtt* att, Cells cells) {
    BoardManager& board = *m_boardManager;
    if (att->m_toType == TILE_TYPE::PORTAL) {
        // Portals are dropped before the draw, or a random range could spend its picks on cells
        // that cannot take a new one. The tile is read without a null check, so each cell must be
        // occupied, as GetTransformationPowerTarget ensures.
        std::erase_if(cells, [&board](Vec2i cell) { return board.TileAt(cell)->TileType() == TILE_TYPE::PORTAL; });
        OpenPortals(board, DrawCells(cells, att->m_range));
    } else if (att->m_toType == TILE_TYPE::ALL_TILES) {
        // As a goal, ALL_TILES means that each cell gets a random kind of its own.
        TransformAtRandom(DrawCells(cells, att->m_range));
    } else {
        for (const Vec2i& cell : DrawCells(cells, att->m_range)) {
            // The coroutines are started and not awaited, so all cells change together. The single
            // wait at the end has the same length and covers them all.
            board.Start(
                board.ModifyTileCoroutine(cell, att->m_toType, att->m_tag, TRANSFORM_SECONDS, att->m_isMorphing));
        }
    }
    PlaySound(TransformSound(att->m_toType, att->m_tag));
    co_await WaitSeconds(TRANSFORM_SECONDS);
}

// Crystals are rationed, or the power would pay for itself.
void PowerManager::TransformAtRandom(const Cells& cells) {
    int crystalsLeft = Random::Range(0, MAX_RANDOM_CRYSTALS + 1);
    for (const Vec2i& cell : cells) {
        // Once the ration is used up, a crystal is rolled again until another kind comes. With 1
        // left, the first crystal stands and brings the count to 0, and a second one is replaced.
        TILE_TYPE kind = GameUtils::GetRandomTileType();
        while (kind == TILE_TYPE::CRYSTAL && crystalsLeft == 0) kind = GameUtils::GetRandomTileType();
        if (kind == TILE_TYPE::CRYSTAL) --crystalsLeft;
        EffectManager::Instance().ShowFX(FX::ALCHEMIST, PositionOf(cell));
        m_boardManager->ModifyTile(cell, kind, -1);
    }
}

}  // namespace mv
