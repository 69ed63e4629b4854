// Takes the snapshot, and reverts the board to it: the pieces fly out, and the recorded ones fly in.
#include "board/snapshot/BoardSnapshot.h"

#include <spdlog/spdlog.h>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "board/walls/WallManager.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr float FLY_OUT_DURATION = 1;
constexpr float FLY_IN_DURATION = 0.6f;
constexpr Vec2 SMOKE_POSITION{0, 300};

// The two bands for y lie on either side of the board, so x may take values that are also columns
// of the board.
Vec2 GetRandomOutOfBoardPosition() {
    const int x = Random::Range(-8, 15);
    const int y = Random::Range(0, 2) == 0 ? Random::Range(-9, -4) : Random::Range(12, 17);
    return GameUtils::GetTilePosition(Vec2i(x, y));
}

// The piece must already have its grid cell, because the glide ends there; only its drawn position
// is thrown outside.
void FlyIn(Tile& tile, float duration) {
    tile.SetPosition(GetRandomOutOfBoardPosition());
    tile.GlideToGrid(duration).SetEase(Ease::InQuart);
}

// The first cast that fits decides the record, and a piece that fits none gets the empty
// alternative.
decltype(TileData::m_details) RecordDetails(Tile& tile) {
    if (auto* monster = AsMonster(&tile)) return TileMonsterData{monster, monster->UniqueObjectId()};
    if (const auto* arrow = dynamic_cast<TileDirection*>(&tile))
        return TileDirectionData{arrow->Direction(), arrow->IsHover()};
    // The base value is recorded, not `Value()`, which already includes the booster's share;
    // restoring that would add the bonus twice.
    if (const auto* potion = dynamic_cast<TilePotion*>(&tile)) {
        return TilePotionData{potion->PotionType(), potion->PowerBonus(), potion->BaseValue()};
    }
    if (const auto* pod = dynamic_cast<TileWeapon*>(&tile))
        return TileWeaponData{pod->WeaponType(), pod->PowerBonus(), pod->SecondValue()};
    // The partner is recorded by cell, not by pointer, because a revert destroys these pieces and
    // spawns new ones. A piece without a partner records no pair.
    if (const auto* paired = dynamic_cast<PairedTile*>(&tile); paired != nullptr && paired->Partner() != nullptr) {
        return TilePairData{paired->Partner()->Grid(), paired->Pair()};
    }
    if (const auto* lava = dynamic_cast<TileLava*>(&tile)) return TileLavaData{lava->GetLavaDamagePercent()};
    if (const auto* tower = dynamic_cast<TileTower*>(&tile))
        return TileTowerData{tower->Damage(), tower->IsActivated()};
    if (const auto* stone = dynamic_cast<TileObstacle*>(&tile)) return stone->ObstacleType();
    if (const auto* spark = dynamic_cast<TileSparkBase*>(&tile)) return spark->SparkColor();
    if (const auto* supreme = dynamic_cast<TileSupremeSpark*>(&tile)) return supreme->SupremeType();
    return {};
}

// Visits the recorded details and writes them into a fresh piece. The casts are unchecked, so the
// piece must have been spawned with the type that the record names.
struct DetailRestorer {
    Tile& tile;

    void operator()(const TileDirectionData& data) const {
        static_cast<TileDirection&>(tile).SetDirection(data.m_dir);
        static_cast<TileDirection&>(tile).SetIsHover(data.m_isHover);
    }
    void operator()(const TilePotionData& data) const {
        static_cast<TilePotion&>(tile).SetValue(data.m_value);
        static_cast<TilePotion&>(tile).SetPotionType(data.m_potionType, data.m_powerBonus);
    }
    void operator()(const TileWeaponData& data) const {
        static_cast<TileWeapon&>(tile).SetWeaponSecondValue(data.m_secondValue);
        // Goes round `SetWeaponType`, which would reduce a stored bonus again: 250 is stored as
        // 150, and a second pass would make it 50.
        static_cast<TileWeapon&>(tile).RestoreWeaponType(data.m_weaponType, data.m_powerBonus);
    }
    void operator()(const TileTowerData& data) const {
        static_cast<TileTower&>(tile).SetTowerProperties(data.m_damage);
        static_cast<TileTower&>(tile).SetIsActivated(data.m_isActivated);
    }
    void operator()(const TileLavaData& data) const {
        static_cast<TileLava&>(tile).SetLavaDamagePercent(data.m_dmgPercent);
    }
    void operator()(OBSTACLE_TYPE type) const { static_cast<TileObstacle&>(tile).SetObstacleType(type); }
    void operator()(POWER_CARD_COLOR color) const { static_cast<TileSparkBase&>(tile).SetSparkColor(color); }
    void operator()(SUPREME_SPARK_TYPE type) const { static_cast<TileSupremeSpark&>(tile).SetSupremeType(type); }
    // Takes the empty alternative, monsters and pairs, which the board restores itself. A new
    // alternative without its own overload also ends up here and is silently ignored.
    void operator()(const auto& /*other*/) const {}
};

}  // namespace

TileData TileData::CreateTileDataFromTile(Tile& tile) {
    // The values follow the order in which `TileData` declares its fields, so the two must change
    // together.
    return {tile.m_type, tile.Grid(), tile.m_size, tile.IsDisabled(), RecordDetails(tile)};
}

void TileData::Restore(Tile& tile) const {
    std::visit(DetailRestorer{tile}, m_details);
    // A crystal is cracked by a monster that lives now, not by one that lived then.
    if (m_tileType != TILE_TYPE::CRYSTAL) tile.SetIsDisabled(m_isDisabled);
}

// A portal hides a bounce wall, so the bounce values are read from the wall beneath and the portal
// adds its pair and its own thorn damage. A portal must therefore have an attached wall, and a
// wall that is no portal must be a `WallBounce`.
WallData WallData::CreateWallData(const WallBase& wall) {
    const auto* portal = dynamic_cast<const WallPortal*>(&wall);
    const WallBounce& bounce = portal != nullptr ? *portal->AttachedWall() : static_cast<const WallBounce&>(wall);
    WallData data{wall.Slot(), bounce.BaseBounceCount(), bounce.IsBounceBoost(), bounce.ThornDamage(), std::nullopt};
    if (portal != nullptr) data.m_portal = WallPortalData{portal->PortalPair(), portal->ThornDamage()};
    return data;
}

void BoardManager::RecordBoard() {
    // With recording switched off, an earlier snapshot stays in place.
    if (!m_recordBoard) return;
    m_snapshot = std::make_unique<BoardSnapshot>();
    for (Tile* tile : AllTiles()) m_snapshot->m_tiles.push_back(TileData::CreateTileDataFromTile(*tile));
    for (const WallBase* wall : AllWalls()) m_snapshot->m_walls.push_back(WallData::CreateWallData(*wall));
    // Ties the flag to this snapshot: if it is set when the board reverts, the wave is taken back
    // too.
    m_isNewWave = false;
    spdlog::info("Board saved");
}

// Gold and sparks stay collected, so a plain tile comes back in their place. Units come back whatever was found there.
void BoardManager::RemoveTileFromRecordedData(Vec2i grid) {
    if (!m_snapshot) return;
    for (TileData& record : m_snapshot->m_tiles) {
        const bool isUnit = record.m_tileType == TILE_TYPE::ALIEN || record.m_tileType == TILE_TYPE::MONSTER;
        // Only the cell survives; the rest falls back to the defaults, a plain enabled 1 by 1 tile
        // without details. A pair partner recorded elsewhere still names this cell, which the
        // linking pass copes with.
        if (record.m_grid == grid && !isUnit) record = {.m_grid = grid};
    }
}

// Runs as a coroutine over two waits, and the snapshot has to last through both: the pieces are
// read from it after the first and the walls after the second. It is dropped at the end, so
// another revert needs a new recording.
Routine BoardManager::RevertToLastRecordedBoard() {
    if (!m_snapshot) {
        spdlog::warn("Cannot Revert Board because it isn't recorded!");
        co_return;
    }
    if (m_isNewWave) {
        // Loops over a copy, so that destroying monsters cannot disturb the iteration.
        for (TileMonster* monster : std::vector(m_monsterManager->MonsterList()))
            DestroyMonster(*monster, DESTROYED_EFFECT_TYPE::NONE);
        m_levelManager->PrevWave();
    }

    const std::vector<Tile*> leaving = MoveTilesOutOfTheBoard(FLY_OUT_DURATION);
    // Matches the length of the flight, so the pieces are destroyed only after they have left.
    co_await WaitSeconds(FLY_OUT_DURATION);
    for (Tile* tile : leaving) {
        // Monsters are spared here because `RestoreMonster` puts the same objects back; those that
        // it does not claim are destroyed during the fly-in.
        if (tile->m_type != TILE_TYPE::MONSTER) DestroyTileObject(*tile, DESTROYED_EFFECT_TYPE::NONE);
    }
    MoveTilesIntoTheBoard(FLY_IN_DURATION);
    co_await WaitSeconds(FLY_IN_DURATION);

    Effects().ShakeCamera();
    Effects().ShowFX(FX::DEJAVU_SMOKE, SMOKE_POSITION, 0, false);
    RestoreWalls();
    m_snapshot.reset();
    spdlog::info("Reverted");
}

// Empties the grid but for the alien, which starts back to its recorded cell. Answers the pieces that are leaving.
std::vector<Tile*> BoardManager::MoveTilesOutOfTheBoard(float duration) {
    std::vector<Tile*> leaving = AllTiles();
    std::erase(leaving, m_alien);
    for (Tile* tile : leaving) {
        // Takes the piece off the grid at once, while its picture is still flying, so the recorded
        // cells are free for the alien and the returning pieces.
        RemoveTile(*tile);
        Tweens::Move(*tile, GetRandomOutOfBoardPosition(), duration).SetEase(Ease::InQuart);
    }

    m_alien->SetHighlightVisible(false);
    for (const TileData& record : m_snapshot->m_tiles) {
        if (record.m_tileType == TILE_TYPE::ALIEN) PlaceTile(*m_alien, record.m_grid);
    }
    // Spans both flights, 1 + 0.6 = 1.6 seconds, so the alien lands together with the pieces that
    // fly in.
    m_alien->GlideToGrid(duration + FLY_IN_DURATION).SetEase(Ease::InQuart);
    return leaving;
}

// The order matters: clear the marks on the monsters, put the recorded pieces back while marking
// the monsters found, link the pairs, then destroy the monsters left unmarked.
void BoardManager::MoveTilesIntoTheBoard(float duration) {
    m_monsterManager->ResetAllMonstersValidatedByDejavuState();
    for (const TileData& record : m_snapshot->m_tiles) {
        if (record.m_tileType == TILE_TYPE::MONSTER) {
            RestoreMonster(record, duration);
        } else if (record.m_tileType != TILE_TYPE::ALIEN) {
            Tile& tile = SpawnNewTile(record.m_grid, record.m_tileType);
            record.Restore(tile);
            FlyIn(tile, duration);
        }
    }

    // Needs a second pass, since a partner may stand later in the list than the piece that names
    // it. Each record links its own side only.
    for (const TileData& record : m_snapshot->m_tiles) {
        const auto* link = std::get_if<TilePairData>(&record.m_details);
        Tile* partner = link != nullptr ? TileAt(link->m_linkedGrid) : nullptr;
        // The partner's cell can hold another kind of piece now, for example a plain tile after
        // `RemoveTileFromRecordedData`. The piece then stays unlinked.
        if (partner == nullptr || partner->m_type != record.m_tileType) continue;
        static_cast<PairedTile*>(TileAt(record.m_grid))->Link(static_cast<PairedTile*>(partner), link->m_pair);
        // Marks the pair number as taken again.
        PairsOf(record.m_tileType).slots.SetFree(link->m_pair, false);
    }

    for (TileMonster* newcomer : m_monsterManager->GetAllMonstersFailedToValidateByDejavu()) {
        DestroyMonster(*newcomer, DESTROYED_EFFECT_TYPE::NONE);
    }
    UpdateTilesSortingOrder();
}

// One that has been killed since stays dead, and plain tiles take its cells.
void BoardManager::RestoreMonster(const TileData& record, float duration) {
    const auto [monster, spawn] = std::get<TileMonsterData>(record.m_details);
    // Both the pointer and the id must match, because a pooled object may have become another
    // monster since the recording.
    if (m_monsterManager->FindMonster(monster, spawn) == nullptr &&
        m_monsterManager->FindLifecoreMonster(monster, spawn) == nullptr) {
        // A monster of 2 by 2 leaves four cells to fill, each with a tile of its own.
        for (const Vec2i& cell : Footprint(record.m_grid, record.m_size))
            FlyIn(SpawnNewTile(cell, TILE_TYPE::TILE), duration);
        return;
    }
    // Without this mark the sweep at the end of `MoveTilesIntoTheBoard` would destroy the monster.
    monster->SetIsValidatedByDejavu(true);
    PlaceTile(*monster, record.m_grid);
    monster->GlideToGrid(duration).SetEase(Ease::InQuart);
}

void BoardManager::RestoreWalls() {
    for (WallBase* wall : AllWalls()) {
        // The wall beneath a portal goes to the pool as well, and is fetched before the portal
        // itself is handed over.
        if (const auto* portal = dynamic_cast<WallPortal*>(wall)) m_wallManager->AddWallToPool(*portal->AttachedWall());
        m_wallManager->AddWallToPool(*wall);
    }
    m_bounceWalls = {};
    // Starts with fresh pair slots; the loop below takes the recorded numbers again.
    m_wallPortalPairStatus = PairSlots(GameUtils::MAX_PORTAL_COUNT);

    for (const WallData& record : m_snapshot->m_walls) {
        // The bounce wall comes first, because a recorded portal is laid over it.
        WallBounce& wall = AddBounceWall(record.m_slot, record.m_bounceCount);
        wall.SetIsBounceBoost(record.m_isBounceBoost);
        // A damage of 0 means that there were no thorns, so they are hidden.
        wall.SetThornVisible(record.m_thornDamage > 0, record.m_thornDamage);
        if (!record.m_portal) continue;
        const auto [pair, thornDamage] = *record.m_portal;
        CoverWithPortal(wall, pair).SetThornVisible(thornDamage > 0, thornDamage);
        m_wallPortalPairStatus.SetFree(pair, false);
    }
}

}  // namespace mv
