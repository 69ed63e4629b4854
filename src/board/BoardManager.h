// Owns a level's board: the grid of pieces, the walls on its edges and the turn that plays on them. Each topic below
// has a source file of its own; docs/board.md tells how they work together.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardTypes.h"
#include "board/PairSlots.h"
#include "board/slide/MovingTile.h"
#include "board/walls/Walls.h"
#include "data/enums/PowerEnums.h"
#include "foundation/GameUtils.h"

namespace mv {

class Alien;
class GameManager;
class LevelManager;
class MonsterManager;
class PairedTile;
class Power;
class PowerHighlights;
class PowerManager;
class Tile;
class TileDirection;
class TileLava;
class TileMimic;
class TileMonster;
class TileObstacle;
class TilePotion;
class TileRocket;
class TileTower;
class TileWeapon;
class WallManager;
class WeaponManager;
struct BoardSnapshot;
struct CardPassive;
struct DropTile;
struct LevelMonsterData;
struct PowerTarget;
struct RangeBasic;
struct TileData;

// One entry for each `TILE_TYPE`.
template <class T>
using PerTileType = std::array<T, static_cast<std::size_t>(TILE_TYPE::TOTAL)>;

// Made from the prefab "board/Board", whose origin is the middle cell.
class BoardManager : public Node {
public:
    // The usual pause between a kill outside a slide and the refill.
    static constexpr float REFILL_DELAY = 0.5f;

    BoardManager();
    ~BoardManager() override;

    // Whether the level was won.
    Event<bool> GameOverCallback;
    Event<Tile*> ShowTileInfoCallback;
    Event<BOARD_STATE> StateChangedCallback;
    // The new wave's index, and whether it is the last. The receiver calls `GenerateMonsters` and `NewTurn`.
    Event<int, bool> NewWaveCallback;
    Event<> NewTurnCallback;
    // The monsters of the wave that the player meets for the first time.
    Event<const std::vector<TileMonster*>&> MonstersSpawnedCallback;
    Event<> NotEnoughManaCallback;
    // The kinds of tile that the refill dropped.
    Event<const PerTileType<bool>&> BoardRefillCallback;

    // These are the board's own descendants, there from its creation.
    MonsterManager* m_monsterManager = nullptr;
    WallManager* m_wallManager = nullptr;
    WeaponManager* m_weaponManager = nullptr;
    PowerManager* m_powerManager = nullptr;
    // The parent of every piece, with its origin at the centre of the bottom-left cell.
    Node* m_tileRoot = nullptr;
    Alien* m_alien = nullptr;
    // A power, a spawn or a popup holds the board, and input is refused.
    bool m_isOtherActionGoing = false;

    // Set-up and waves: setup/BoardSetup.cpp
    void SetManagerReferences(GameManager& gameManager, LevelManager& levelManager);
    void InitBoardManager(bool recordBoard);
    void GenerateMonsters(bool animated);

    // The grid: BoardManager.cpp
    // What the grid holds there; null for an empty cell and outside the board.
    Tile* TileAt(Vec2i grid) const;
    // As `TileAt`, but the piece that a mover has just taken is still found at its cell.
    Tile* GetTile(Vec2i grid) const;
    Tile* GetTile(int x, int y) const { return GetTile({x, y}); }
    // A larger piece is listed once for each of its cells.
    std::vector<Tile*> GetTilesByType(TILE_TYPE type) const;
    // The footprint lies on the board and holds no unit, tower or stone portal but `activator`.
    bool IsMoveable(const Tile* activator, Vec2i grid, Vec2i size) const;
    static GridList GetGridList(const RangeBasic& range, Vec2i targetGrid, DIRECTION facing, bool includeSelf);
    // A square range around a footprint.
    static GridList GetGridList(const RangeBasic& range, Vec2i userGrid, Vec2i size, bool includeSelf);
    using CellTest = std::function<bool(Vec2i)>;
    static GridList Footprint(Vec2i anchor, Vec2i size);
    static std::optional<Vec2i> RandomCellWhere(const CellTest& test);
    std::vector<Tile*> AllTiles() const;
    static int GetSortingOrder(int y);
    // Does nothing for null, for a stone portal and for a piece that is already gone.
    void DestroyTile(Tile* tile, DESTROYED_EFFECT_TYPE type);

    // The turn: turn/BoardTurn.cpp
    BOARD_STATE BoardState() const { return m_boardState; }
    // The player may swipe, tap or use a power.
    bool IsPlayerPhase() const;
    void SetIsOtherActionGoing(bool value) { m_isOtherActionGoing = value; }
    // Starts an upkeep; `newturn` advances the level's turn counter.
    void NewTurn(bool newturn);
    // Ends the level: the session learns whether it was won, and then the game scene.
    void GameOver(bool win, bool ignoreDuplicatedCall = false);
    void ReviveAlien();
    void PlayAlienDeadAnimation();

    // The refill: turn/BoardRefill.cpp
    // Does nothing while one is pending.
    void RefillAllTiles(float delay);
    // Forces the kind of the next refill's tiles; `ALL_TILES` returns to the drop set.
    void SetDropTileType(TILE_TYPE type);

    // The monsters' phase: turn/BoardMonsterPhase.cpp
    void DashMonster(TileMonster& monster);
    void JumpToTile(Tile& tile, Vec2i targetGrid, float duration);
    void AddTrapperMonster(TileMonster& monster) { m_trapperList.push_back(&monster); }

    // Touch: turn/BoardTouch.cpp. Points are in world space.
    Vec2 GetTouchOnBoardPosition(Vec2 touchPos) const;
    // The touched cell, in the player's phase only.
    std::optional<Vec2i> IsTouchOnTile(Vec2 inputPos) const;
    Tile* GetTouchTile(Vec2 inputPos) const;
    bool IsTouchOnPlayer(Vec2 inputPos) const;
    void TouchUpTile(Vec2 inputPos, bool showInfo);
    void ResetLastActivatedTile();
    PowerTarget ShowPowerHighlights(Power& power, bool animated);
    void ClearPowerHighlights(bool destroyAll);
    void HidePowerSelection();

    // Sliding: slide/BoardSlide.cpp
    void MoveAlien(DIRECTION dir);
    void SummonFourRiders();
    void LaunchRobotRocket(const Tile& startTile, DIRECTION dir, int damage, const RangeBasic& range,
                           const std::optional<RangeBasic>& range2);

    // Collecting and kills: operations/BoardRewards.cpp
    // Unless `instant`, the tile glides to the alien before it vanishes.
    void CollectTile(Tile* tile, bool instant);
    void CollectTile(Vec2i grid, bool instant) { CollectTile(TileAt(grid), instant); }
    // Where collected items of that kind fly to, in the tile root's space.
    Vec2 GetUITargetPos(COLLECTIBLE_TYPE type) const;
    // Removes a killed monster and pays for it, once.
    void MonsterDestroyed(TileMonster& monster);
    Routine ResetMonsterCoroutine(TileMonster* monster, float delay);

    // Changes to tiles: operations/BoardOperations.cpp. A cell that holds a unit or a stone portal is never replaced,
    // and the result is then null.
    Tile* ModifyTile(Vec2i grid, TILE_TYPE type, int tag);
    Routine ModifyTileCoroutine(Vec2i grid, TILE_TYPE type, int tag, float duration, bool isMorphing);
    TileLava* SpawnLavaTile(Vec2i grid, int damagePercent);
    TileTower* SpawnRobotTower(Vec2i grid, int dmg);
    void MoveToTargetTile(Tile& tile, Vec2i target, bool animated);
    // At once. Does nothing unless both cells hold pieces of one cell.
    void SwapTile(Vec2i from, Vec2i to);
    void ShuffleBoard(bool includeAlien, float duration);
    bool IsCrystalDisabled() const { return m_disableCrytals; }
    Routine SetCrystalsDisabledCoroutine(bool disabled);
    void BreakObstacle(TileObstacle& obstacle, bool triggerExplosion, bool isStoneExplosion);
    void DestroyAllTiles();

    // Portals, jumpers and mimics: operations/BoardFeatures.cpp
    bool IsAvailablePortalPair() const { return m_portals.slots.HasFree(); }
    // Two linked portals or jumpers. Beyond the free pair numbers they are linked without one, and show it. Does
    // nothing without two cells that can be replaced.
    void SpawnPair(TILE_TYPE type, Vec2i grid1, Vec2i grid2, float duration);
    void SpawnPortalPair(Vec2i grid1, Vec2i grid2, float duration) {
        SpawnPair(TILE_TYPE::PORTAL, grid1, grid2, duration);
    }

    // Walls: walls/BoardWalls.cpp
    WallBase* GetWall(DIRECTION dir, int index) const;
    // Every wall goes one slot around the board.
    void MoveBounceWalls(bool clockwise);
    WallBase* GetRandomWallForThorn() const;
    static void SpawnWallThorn(WallBase& wall, int damage) { wall.SetThornVisible(true, damage); }
    void BoostWallsBounce();
    Routine LaunchWallDaggers();

    // The snapshot: snapshot/BoardSnapshot.cpp
    void RecordBoard();
    Routine RevertToLastRecordedBoard();

private:
    friend class BoardAudit;

    // The portals or the jumpers on the board.
    struct PairedTiles {
        TILE_TYPE type;
        PairSlots slots;
        std::vector<PairedTile*> list = {};
    };
    enum class WaveStatus { Continues, NextWaveComing, LevelWon };
    // What meeting a cell did: whether the mover may enter it, and whether the large monsters it hit stay remembered.
    struct Collision {
        bool entered = true;
        bool keepsHitList = false;
    };

    void OnCreate() override;
    void Update() override;

    // BoardManager.cpp
    static GridList AllCells();
    static GridList CellsWhere(const CellTest& test);
    bool IsTileFallsOnEmptyTile(const Tile& tile, Vec2i grid) const;
    Tile& GetTileFromTileManager(TILE_TYPE type, int tag = -1, bool tagBool = false);
    Tile& GetTileFromTileManager(const DropTile& drop);
    Tile& SpawnNewTile(Vec2i grid, TILE_TYPE type, int tag = -1);
    void PlaceTile(Tile& tile, Vec2i grid, bool updatePosition = false);
    void RemoveTile(const Tile& tile);
    void DestroyTilesUnder(const Tile& tile, Vec2i anchor);
    void DestroyTileObject(Tile& tile, DESTROYED_EFFECT_TYPE type);
    void List(Tile& tile);
    void Unlist(Tile& tile);
    static void UpdateTileSortingOrder(Tile& tile);
    void UpdateTilesSortingOrder() const;

    // setup/BoardSetup.cpp
    void WireManagers();
    void GenerateInitialBoard();
    void InitWallBounce();
    TileMonster& MakeMonster(const LevelMonsterData& data);
    std::optional<Vec2i> DetermineMonsterGrid(const LevelMonsterData& data, Vec2i size) const;
    void HPUpdatedCallback();
    void ManaUpdatedCallback(int mana, bool recover);

    // turn/BoardTurn.cpp
    void SetBoardState(BOARD_STATE state, bool init = true);
    void SetBoardStateAfter(BOARD_STATE state, float delay);
    Routine SetBoardStateCoroutine(BOARD_STATE state, float delay);
    bool AdvancePhaseTimer(float duration);
    void EnterPlayerPhase(bool init);
    void UpdateWallPower();
    float UpdateStatusEffects();
    WaveStatus CheckNextWave();
    bool EndGameIfAlienDied();
    Routine GameOverCoroutine(bool win);
    Routine ReviveAlienCoroutine(float delay);
    void CheckAlienNearDeath();

    // turn/BoardPassives.cpp
    void UpdateCardPassiveList();
    void ResetTravelledTiles();
    void IncreaseTravelledTiles(TILE_TYPE type);
    void TriggerWallPassives(const WallBase& wall);
    void TriggerOneTurnCardPassive(CardPassive& passive);
    void CheckCardPassiveStatConditions();

    // turn/BoardRefill.cpp
    void EnterTileFilling();
    void UpdateTileFilling();
    float RefillTiles();
    void RearrangeTiles(Vec2i start, Vec2i fill);
    int FillTiles(Vec2i entry, Vec2i fill);
    int GetMoveStep(const Tile& tile, Vec2i fill) const;

    // turn/BoardMonsterPhase.cpp
    void EnterMonsterAttack();
    void UpdateMonsterAttack();
    void EnterMonsterPower();
    void UpdateMonsterPower();
    float StartMonsterAction(TileMonster& monster);
    void NextActivePowerMonster();
    std::optional<Vec2i> ChooseMonsterStep(const TileMonster& monster, int steps, DIRECTION dir) const;
    Routine MoveMonsterCoroutine(TileMonster* monster, int steps, DIRECTION dir);
    TileTower* GetNextRobotTower() const;
    Routine LaunchRobotTowerAttackCoroutine(TileTower* tower);
    void MonsterAttackAlienCallback(TileMonster* monster, bool end);
    void MonsterAttackMonsterCallback(TileMonster* attacker, TileMonster* receiver, bool end);
    void AlienDiedCallback();
    DIRECTION GetDirectionFacingAlien(const Tile& tile) const;
    void UpdateTrappersFacing();
    void CheckTrappersCollisionWithTile(MOVING_OBJECT_STATUS status);

    // turn/BoardTouch.cpp
    void ActivateTile(Tile& tile);

    // slide/BoardSlide.cpp
    void SetTileAsMovingObject(Tile& tile, Vec2i move, MOVING_OBJECT_STATUS status, bool updateState);
    void RemoveSimilarMovingTile(const Tile& tile) const;
    void UpdateMovingTiles();
    void AdvanceMover(MovingTile& mover);
    void CheckNextCell(MovingTile& mover);
    bool ResolveNextCell(MovingTile& mover, Vec2i next);
    std::vector<Tile*> GetDasherFacingNextTileList(const MovingTile& mover, Vec2i next) const;
    void EnterCell(MovingTile& mover, Vec2i next);
    void RefuseCell(MovingTile& mover) const;
    void EndStep(MovingTile& mover);
    void SeekFreeCell(MovingTile& mover);
    void StopMover(MovingTile& mover);
    void SettleInGrid(Tile& tile);
    void ExplodeRocket(TileRocket& rocket);
    void TriggerAlienPower(const Alien& alien, Vec2i grid, TRIGGER_STATE state);

    // slide/BoardBorder.cpp
    void MeetBorder(MovingTile& mover);
    void PassWallPortal(MovingTile& mover, WallPortal& entrance);
    void TurnBackThroughPortal(MovingTile& mover);
    void PrickAlien(WallBase& wall, float hitDelay);

    // slide/BoardCollision.cpp
    bool ResolveTileCollision(MovingTile& mover, Tile* tile);
    Collision CollideByKind(MovingTile& mover, Tile& tile);
    bool ResolveSpecialMovementCollision(MovingTile& mover, Tile* tile);
    bool DrillThrough(MovingTile& rocket, Tile& tile);
    void HitStone(MovingTile& mover, TileObstacle& stone);
    void FollowArrow(MovingTile& mover, const TileDirection& arrow);
    void PassPortal(MovingTile& mover, PairedTile& exit);
    void StartJump(MovingTile& mover, PairedTile& landing);
    Routine OnMovingTileJumpEndedCoroutine(Tween jump, std::shared_ptr<MovingTile> mover, Tile* landing);

    // slide/BoardMelee.cpp
    Collision HitMonster(MovingTile& mover, TileMonster& monster);
    Collision StrikeMonster(MovingTile& mover, Alien& alien, TileMonster& monster);
    void StrikeLinkedMonsters(Alien& alien, const TileMonster& struck);
    void UseAlienPowerOnStrike(const MovingTile& mover, Alien& alien, const TileMonster& monster);
    bool FinishHit(const MovingTile& mover, TileMonster& monster, bool killed);
    bool StrikeAroundLanding(const Tile& jumper);

    // operations/BoardRewards.cpp
    void ReceiveItemTile(Tile& tile, bool animated);
    void ReceivePotion(TilePotion& potion, bool animated);
    void ReceiveWeapon(TileWeapon& weapon);
    void FlyToHud(const Tile& from, COLLECTIBLE_TYPE type, int tag = 0) const;
    bool RemoveMonsterFromTile(TileMonster& monster);
    void MonsterDestroyedCallback(TileMonster* monster, bool destroyNow);
    void StealHealthForKill();
    void PayLoot(const TileMonster& monster);
    int PayGold(const TileMonster& monster);
    void DestroyMonster(TileMonster& monster, DESTROYED_EFFECT_TYPE type);

    // operations/BoardOperations.cpp
    bool IsReplaceable(Vec2i grid) const;
    void ScatterLargeTiles(const std::vector<Tile*>& tiles);
    Routine BreakObstacleCoroutine(TileObstacle* obstacle, bool isStoneExplosion);
    GridList BreakExplosionObstacle(const TileObstacle& explosion);
    void FinishExplosion();
    void ReplaceStoneWithDrop(TileObstacle& obstacle);

    // operations/BoardFeatures.cpp
    float UpdateLevelBoardFeatures();
    PairedTiles& PairsOf(TILE_TYPE type) { return type == TILE_TYPE::PORTAL ? m_portals : m_jumpers; }
    std::optional<Vec2i> GetRandomTileForPortal(std::optional<Vec2i> except = {}) const;
    bool RepairPairs(PairedTiles& pairs);
    bool SpawnMissingPairs(PairedTiles& pairs, int wanted);
    bool SpawnMissingMimics(int wanted);
    PairedTile& SpawnPairedTile(TILE_TYPE type, Vec2i grid, float duration);
    void LinkPair(PairedTile& first, PairedTile& second);
    void UpdateMimicTileList(Tile& interactTile, Vec2i grid);
    Tile& CopyTile(Vec2i grid, const Tile& original, int tag);
    TileMonster& CopyMonster(Vec2i grid, const LevelMonsterData& data, bool asLifeCore);

    // walls/BoardWalls.cpp
    WallBase*& WallAt(WallSlot slot);
    std::vector<WallBase*> AllWalls() const;
    std::vector<WallBounce*> BounceWalls() const;
    WallBounce& AddBounceWall(WallSlot slot, int count);
    bool SpawnMissingWallPortals(int wanted);
    WallPortal& CoverWithPortal(WallBounce& wall, int pair);
    void DestroyWallPortal(WallPortal& wallPortal);
    void UpdateDaggers();
    void CutCellAhead(Dagger& dagger);

    // snapshot/BoardSnapshot.cpp
    void RemoveTileFromRecordedData(Vec2i grid);
    std::vector<Tile*> MoveTilesOutOfTheBoard(float duration);
    void MoveTilesIntoTheBoard(float duration);
    void RestoreMonster(const TileData& record, float duration);
    void RestoreWalls();

    LevelManager* m_levelManager = nullptr;
    GameManager* m_gameManager = nullptr;
    PowerHighlights* m_powerHighlights = nullptr;
    // Marks the arrow that was last turned.
    Node* m_highlight = nullptr;
    Node* m_dropfillHighlight = nullptr;

    // By [x][y]. Every cell of a piece's footprint holds it, except while it slides.
    std::array<std::array<Tile*, GameUtils::BOARD_HEIGHT>, GameUtils::BOARD_WIDTH> m_tiles{};
    // By [edge][index].
    std::array<std::array<WallBase*, GameUtils::BOARD_WIDTH>, 4> m_bounceWalls{};
    PairedTiles m_portals{TILE_TYPE::PORTAL, PairSlots(GameUtils::MAX_PORTAL_COUNT)};
    PairedTiles m_jumpers{TILE_TYPE::JUMP, PairSlots(GameUtils::MAX_TILE_JUMPER_COUNT)};
    PairSlots m_wallPortalPairStatus{GameUtils::MAX_PORTAL_COUNT};
    std::vector<TileMimic*> m_tileMimicList;
    std::vector<TileTower*> m_towerList;
    std::vector<TileMonster*> m_trapperList;
    bool m_disableCrytals = false;

    BOARD_STATE m_boardState = BOARD_STATE::UPKEEP;
    int m_pendingStateChanges = 0;
    // A delayed change is dropped when the game has ended since it was asked for.
    int m_gameEndCount = 0;
    // The progress of the running phase timer, 0 to 1.
    float m_time = 0;
    bool m_isPlayerMoved = false;
    bool m_generatingMonster = false;
    Tile* m_lastInteractedTile = nullptr;
    Tile* m_lastActivatedTile = nullptr;

    std::vector<std::shared_ptr<MovingTile>> m_movingTileList;
    std::vector<MovingDagger> m_movingObjectList;
    // The large monsters that survived a hit in this stretch of the slide.
    std::vector<const TileMonster*> m_hitMonsterList;
    bool m_isWallDaggerRefillTiles = false;
    // The explosions started and finished in the running chain.
    int m_obstacleExplosionChain = 0;
    int m_obstacleTotalExploded = 0;

    // The direction in which pieces fall.
    Vec2i m_fill{0, 0};
    bool m_isRefilling = false;
    float m_tileFillingDelay = 0;
    PerTileType<bool> m_refillTileStates{};
    TILE_TYPE m_dropTileType = TILE_TYPE::ALL_TILES;

    bool m_isMonsterTurn = false;
    // The monsters' attack has landed.
    bool m_isMonsterActionEnd = false;
    // Those still to act, taken from the end.
    std::vector<TileMonster*> m_activePowerMonsterList;
    float m_monsterAttackDelay = 0;
    float m_monsterPowerDelay = 0;
    float m_towerAttackDelay = 0;

    PerTileType<int> m_travelledTiles{};
    int m_weaponTileBonusDamage = 0;
    int m_potionTileBonus = 0;
    int m_endTurnBonusWeaponDamage = 0;
    // False after a poison potion, so that a potion taken in the same move does not cure it.
    bool m_curePoison = false;

    bool m_recordBoard = false;
    // Empty until the first record, and again once it has been used.
    std::unique_ptr<BoardSnapshot> m_snapshot;
    // A wave has started since the snapshot.
    bool m_isNewWave = false;
};

}  // namespace mv
