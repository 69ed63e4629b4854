/*
 * Builds a level from a picture made of letters, plays it in the real game scene and reads the
 * board back as a picture to compare. The constructor sets the level's defaults and adds robots to
 * the shared game tables, which the destructor puts back. Start turns the picture into preset
 * tiles and robots, loads the scene, then adds the pieces that a preset cannot hold. Robots,
 * walls, cards and stats must be set before Start, which hands them over to the game. Moves then
 * wait on the board's state, and Look reads the tiles back through the same table of letters.
 */
#include "support/BoardTest.h"

#include <algorithm>

#include "account/session/ZoneManager.h"
#include "board/BoardAudit.h"
#include "board/tiles/SpecialTiles.h"
#include "data/cards/PowerCardData.h"
#include "data/powers/Power.h"
#include "engine/scene/Scenes.h"

namespace mv {
namespace {

constexpr int SIDE = GameUtils::BOARD_WIDTH;
// LetterAt puts this robot in the top left cell when the picture does not reach that row; the
// constructor must define it, as Describe looks it up like any other.
constexpr char BYSTANDER = 'Z';
constexpr float TURN_PATIENCE = 120;

// Ties a letter to a piece both ways: Describe goes from letter to drop, SymbolAt from tile to
// letter. A negative tag in the drop fits every tag.
struct Symbol {
    char letter;
    DropTile drop;
};

// The first entry that fits a piece names it.
constexpr auto SYMBOLS = std::to_array<Symbol>({
    {'A', {TILE_TYPE::ALIEN}},
    {'.', {TILE_TYPE::TILE}},
    {'X', {TILE_TYPE::STONE_PORTAL}},
    {'^', {TILE_TYPE::DIRECTION, 0}},
    {'>', {TILE_TYPE::DIRECTION, 1}},
    {'v', {TILE_TYPE::DIRECTION, 2}},
    {'<', {TILE_TYPE::DIRECTION, 3}},
    {'U', {TILE_TYPE::DIRECTION, 0, true}},
    {'R', {TILE_TYPE::DIRECTION, 1, true}},
    {'D', {TILE_TYPE::DIRECTION, 2, true}},
    {'L', {TILE_TYPE::DIRECTION, 3, true}},
    {'#', {TILE_TYPE::OBSTACLE, 0}},
    {'b', {TILE_TYPE::OBSTACLE, 1}},
    {'*', {TILE_TYPE::OBSTACLE, 2}},
    {'p', {TILE_TYPE::POTION}},
    {'c', {TILE_TYPE::CRYSTAL}},
    {'w', {TILE_TYPE::WEAPON}},
    {'$', {TILE_TYPE::SMALL_GOLD}},
    {'s', {TILE_TYPE::SMALL_SPARK}},
    {'o', {TILE_TYPE::COLLECTION}},
    {'%', {TILE_TYPE::MEDIUM_GOLD}},
    {'@', {TILE_TYPE::PORTAL}},
    {'j', {TILE_TYPE::JUMP}},
    {'?', {TILE_TYPE::MIMIC}},
    {'~', {TILE_TYPE::LAVA}},
    {'T', {TILE_TYPE::TOWER}},
});
// No preset can hold these; they are put on the board once it stands.
constexpr std::string_view SPAWNED = "@j?~T_";
// A preset makes plain arrows of these.
constexpr std::string_view HOVERING = "URDL";

// The y of the picture's first row, which centres the picture on the board. Were SIDE 7, three
// rows would start at (7 + 3) / 2 - 1 = 4 and fill y 4, 3 and 2.
int TopRow(int rowCount) { return (SIDE + rowCount) / 2 - 1; }

char LetterAt(const Picture& picture, Vec2i cell) {
    const int rowCount = static_cast<int>(picture.rows.size());
    const int row = TopRow(rowCount) - cell.y;
    // Rows run downward while y runs upward. A row that is too short throws here.
    if (row >= 0 && row < rowCount) return picture.rows[row].at(cell.x);
    return cell == Vec2i(0, SIDE - 1) ? BYSTANDER : '.';
}

GridList AllCells() { return GameUtils::GetGridListByRangeType(0, 0, RANGE_TYPE::ALL, 0, true); }

DropSetData SetOf(TILE_TYPE type) { return {.m_isFixedDropset = true, .m_dropList = {{type, SIDE * SIDE}}}; }

// Returns the index of the new entry, which is the table's size before the call.
template <class Power>
int AddPower(std::vector<std::shared_ptr<MonsterPowerBase>>& table, const Power& power) {
    table.push_back(std::make_shared<Power>(power));
    return static_cast<int>(table.size()) - 1;
}

}  // namespace

// Spaces are only for reading: ". A ." and ".A." give the same row.
Picture::Picture(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) std::erase(rows.emplace_back(line), ' ');
}

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
    for (const std::string& row : picture.rows) {
        out << "\n     ";
        for (const char letter : row) out << ' ' << letter;
    }
    return out;
}

BoardTest::BoardTest() {
    // Taken by value before the first DefineRobot below, so that what a test adds to the tables is
    // gone for the next one. CardPassiveData is a pointer, so what it points to is copied, not the
    // pointer.
    m_restoreTables = [monsters = GameTables::MonsterDataList, actives = GameTables::MonsterActivePowerList,
                       passives = GameTables::MonsterPassivePowerList, cardPassives = *GameTables::CardPassiveData] {
        GameTables::MonsterDataList = monsters;
        GameTables::MonsterActivePowerList = actives;
        GameTables::MonsterPassivePowerList = passives;
        *GameTables::CardPassiveData = cardPassives;
    };
    DefineRobot('m', {.hp = 10});
    DefineRobot('M', {});
    DefineRobot('B', {.type = MONSTER_TYPE::BOSS});
    DefineRobot(BYSTANDER, {.hp = 9999});

    // Beyond the levels that have a tutorial.
    level.m_levelIndex = LocalPlayer::LEVELS_PER_ZONE - 2;
    level.m_levelTurns = 99;
    level.m_totalWaves = 1;
    level.m_baseGoldValue = 100;
    // One empty wave must be there from the start, as Describe fills front().
    level.m_monsterLists = {{}};
    // Each of the three drop sets gives a single type with a letter of its own, so '.', 'o' and
    // '%' tell in a picture which set a dropped piece came from.
    level.m_initialDropset = SetOf(TILE_TYPE::TILE);
    level.m_dropsetList = {SetOf(TILE_TYPE::COLLECTION)};
    level.m_obstacleDropsetList = {SetOf(TILE_TYPE::MEDIUM_GOLD)};
    level.m_specialDropsetList.resize(1);
    level.m_specialObstacleDropsetList.resize(1);
    ZoneManager::Instance().SetZone(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
    player->SetLevelProgress(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL, level.m_levelIndex,
                             LEVEL_STATUS::UNLOCKED);
}

BoardTest::~BoardTest() { m_restoreTables(); }

// Starts from the common monster and changes only what the robot states. Defining a symbol again
// points it at the new monster; the returned entry is a copy, so changing it does not change the
// robot.
LevelMonsterData BoardTest::DefineRobot(char symbol, const Robot& robot) {
    MonsterData data = GameTables::MonsterDataList.at(LevelData::COMMON_MONSTER_INDEX);
    // The index must equal the place that push_back gives the monster below, since the table is
    // read by index.
    data.m_monsterIndex = static_cast<int>(GameTables::MonsterDataList.size());
    data.m_monsterType = robot.type;
    data.m_hasPassivePower = robot.passive.has_value();
    data.m_hasActivePower = robot.active.has_value();
    if (robot.passive) {
        MonsterPassivePower power;
        power.m_passiveType = *robot.passive;
        power.m_value1 = robot.value;
        data.m_passivePowerIndex = AddPower(GameTables::MonsterPassivePowerList, power);
    }
    if (robot.active) {
        MonsterActivePower power;
        power.m_activeType = *robot.active;
        power.m_value1 = power.m_value2 = robot.value;
        power.m_range.SetRangeType(RANGE_TYPE::SQUARE, 1);
        data.m_activePowerIndex = AddPower(GameTables::MonsterActivePowerList, power);
    }
    GameTables::MonsterDataList.push_back(data);

    LevelMonsterData& entry = m_robots[symbol];
    entry.m_monsterIndex = data.m_monsterIndex;
    entry.m_hp = robot.hp;
    entry.m_atk = robot.attack;
    return entry;
}

void BoardTest::AddWall(DIRECTION side, int index, int count) {
    // On a second call this resize keeps the walls already set, and count replaces the earlier one
    // at that place.
    level.m_fixedWallInfoList.resize(ENUM_COUNT<DIRECTION>, std::vector<int>(SIDE));
    level.m_fixedWallInfoList.at(ToIndex(side)).at(index) = count;
}

// Takes the first empty slot, so one must be free.
void BoardTest::Equip(std::shared_ptr<PowerCardData> card) { *std::ranges::find(cards, nullptr) = std::move(card); }

void BoardTest::EquipPassive(const CardPassive& passive) {
    auto& table = GameTables::CardPassiveData->m_passiveList;
    auto card = std::make_shared<PowerCardData>();
    card->m_cardPassiveIndex = static_cast<int>(table.size());
    card->m_cardPassiveValue = passive.m_passiveValue;
    // The card took its index from the table's size above, so nothing may be added to the table in
    // between.
    table.push_back(passive);
    table.back().m_passiveIndex = card->m_cardPassiveIndex;
    table.back().m_hasCondition = passive.m_condition != nullptr;
    Equip(card);
}

void BoardTest::EquipDejavu() {
    auto card = std::make_shared<PowerCardData>();
    card->m_powerIndex = (*std::ranges::find_if(GameTables::PlayerPowerList, &Power::GetIsBoardRecordDisabled))
                             ->m_powerInfo.m_powerIndex;
    Equip(card);
}

// Only fills in the level; no scene is needed yet. It replaces the tiles and robots of an earlier
// picture, and keeps the row count for Look.
void BoardTest::Describe(const Picture& picture) {
    m_rowCount = static_cast<int>(picture.rows.size());
    level.m_isFixedBoard = true;
    level.m_fixedDropTileList.clear();
    level.m_monsterLists.front().clear();

    // A boss is drawn as four letters but is one entry, placed at its lower left cell. One at (2,
    // 2) covers (3, 2), (2, 3) and (3, 3), whose letters are then passed over. This relies on
    // AllCells reaching the lower left cell first.
    GridList covered;
    for (const Vec2i& cell : AllCells()) {
        const char letter = LetterAt(picture, cell);
        const auto* symbol = std::ranges::find(SYMBOLS, letter, &Symbol::letter);
        const bool isPreset = symbol != SYMBOLS.end() && SPAWNED.find(letter) == std::string_view::npos;
        // Cells of robots, of spawned pieces and of unknown letters get a default DropTile, so
        // that the list still has one entry for each cell.
        level.m_fixedDropTileList.push_back(isPreset ? symbol->drop : DropTile{});
        if (!m_robots.contains(letter) || GameUtils::IsGridInGridList(cell, covered)) continue;

        LevelMonsterData& entry = level.m_monsterLists.front().emplace_back(m_robots.at(letter));
        entry.m_startX = cell.x;
        entry.m_startY = cell.y;
        if (GameTables::MonsterDataList.at(entry.m_monsterIndex).m_monsterType >= MONSTER_TYPE::BOSS) {
            covered.insert(covered.end(), {cell + Vec2i(1, 0), cell + Vec2i(0, 1), cell + Vec2i(1, 1)});
        }
    }
}

void BoardTest::Start(const Picture& picture) {
    Describe(picture);
    StartLevel();
    AddSpawnedTiles(picture);
}

void BoardTest::StartLevel() {
    // Every robot has been met before, so that no popup introduces one.
    for (const MonsterData& monster : GameTables::MonsterDataList) player->GetIsNewMonster(monster.m_monsterIndex);
    AlienData alien = player->GetAlienData();
    alien.m_hasPassive = false;
    alien.m_baseStat = stats;
    UserPlayer::Instance().SetAlienData(alien, false);
    UserPlayer::Instance().SetEquippedPowers(cards);
    GameSession::Instance().Reset();
    // The session gets a copy, so later changes to level do not reach the running game.
    GameSession::Instance().SetLevelData(std::make_shared<LevelData>(level));

    Scenes::Load("Game");
    device.Step();
    m_game = Scenes::Find<GameManager>();
    if (m_game == nullptr) throw std::runtime_error("the game scene did not start");
    // Keeps the board as it stands when filling begins, after the slide has done its work; Slide
    // returns this picture.
    Board().StateChangedCallback.Subscribe(m_game, [this](BOARD_STATE state) {
        if (state == BOARD_STATE::TILE_FILLING) m_beforeRefill = Look();
    });
    FinishTurn();
}

// Portals and jumpers pair up in the order of the cells.
void BoardTest::AddSpawnedTiles(const Picture& picture) {
    // Holds at most one waiting cell for each letter. The second '@' takes the first one out and
    // spawns the pair, so a third begins a new pair, and one without a partner is not spawned.
    std::map<char, Vec2i> unpaired;
    for (const Vec2i& cell : AllCells()) {
        const char letter = LetterAt(picture, cell);
        if (letter == '_') Board().DestroyTile(Board().TileAt(cell), DESTROYED_EFFECT_TYPE::NONE);
        // The preset has already laid a plain arrow here, as At needs a TileDirection in the cell.
        if (HOVERING.find(letter) != std::string_view::npos) At<TileDirection>(cell.x, cell.y).SetIsHover(true);
        if (letter == '?') Board().ModifyTile(cell, TILE_TYPE::MIMIC, -1);
        if (letter == '~') Board().SpawnLavaTile(cell, LAVA_PERCENT);
        if (letter == 'T') Board().SpawnRobotTower(cell, TOWER_DAMAGE)->SetIsActivated(false);
        if ((letter == '@' || letter == 'j') && !unpaired.emplace(letter, cell).second) {
            Board().SpawnPair(letter == '@' ? TILE_TYPE::PORTAL : TILE_TYPE::JUMP, unpaired.extract(letter).mapped(),
                              cell, 0.2f);
        }
    }
}

Picture BoardTest::Slide(DIRECTION dir) {
    // Must come before the move: a picture left from an earlier turn would end the wait at once.
    m_beforeRefill.reset();
    Board().MoveAlien(dir);
    device.WaitUntil([this] { return m_beforeRefill.has_value(); }, "the slide to end", TURN_PATIENCE);
    return *m_beforeRefill;
}

// The end of the game also ends the wait, since no player phase would follow it. The audit then
// does not run; otherwise each finished turn is checked for faults and the board is printed with
// them.
void BoardTest::FinishTurn() {
    device.WaitUntil([this] { return Board().IsPlayerPhase() || Board().BoardState() == BOARD_STATE::GAME_END; },
                     "the turn to end", TURN_PATIENCE);
    if (Board().IsPlayerPhase()) EXPECT_THAT(BoardAudit::FindFaults(Board()), testing::IsEmpty()) << Look();
}

void BoardTest::PlayTurn(DIRECTION dir) {
    Board().MoveAlien(dir);
    FinishTurn();
}

// The board runs the revert as a routine over several frames, so it is waited for before the turn
// is.
void BoardTest::Revert() {
    const RoutineHandle revert = Board().Start(Board().RevertToLastRecordedBoard());
    device.WaitUntil([&] { return !revert.IsRunning(); }, "the revert to end");
    FinishTurn();
}

// Reaches the robots now on the board; those that arrive later are not stunned.
void BoardTest::StunRobots() const {
    for (TileMonster* monster : Board().m_monsterManager->MonsterList()) {
        monster->AddStatusEffect({STATUS_EFFECT_TYPE::STUN, StatusEffect::ENDLESS}, false);
    }
}

void BoardTest::Wear(ALIEN_POWER_TYPE type) const {
    const auto isWanted = [&](const std::shared_ptr<Power>& power) {
        const auto* att = dynamic_cast<const AlienPowerAtt*>(power->m_powerAtt.get());
        return att != nullptr && att->m_alienPowerType == type;
    };
    const auto found = std::ranges::find_if(GameTables::PlayerPowerList, isWanted);
    if (found == GameTables::PlayerPowerList.end()) throw std::runtime_error("no card has that alien power");
    // The static_cast holds because isWanted accepted this entry only after a dynamic_cast to the
    // same type. The pointer still belongs to the table's entry.
    Hero().SetAlienPower(static_cast<const AlienPowerAtt*>((*found)->m_powerAtt.get()));
}

// With several robots of one symbol, the first in the order of AllCells is returned; with none,
// null.
TileMonster* BoardTest::FindRobot(char symbol) const {
    for (const Vec2i& cell : AllCells()) {
        if (SymbolAt(cell) == symbol) return AsMonster(Board().TileAt(cell));
    }
    return nullptr;
}

Vec2 BoardTest::WorldPoint(int x, int y) const { return Board().m_tileRoot->ToWorld(GameUtils::GetTilePosition(x, y)); }

// Reads just the rows that the described picture covered, so the result can be compared with a
// picture of the same height, and a bystander above them does not appear.
Picture BoardTest::Look() const {
    Picture picture;
    for (int row = 0; row < m_rowCount; ++row) {
        std::string& letters = picture.rows.emplace_back();
        for (int x = 0; x < SIDE; ++x) letters += SymbolAt({x, TopRow(m_rowCount) - row});
    }
    return picture;
}

char BoardTest::SymbolAt(Vec2i cell) const {
    Tile* tile = Board().TileAt(cell);
    if (tile == nullptr) return '_';
    if (const TileMonster* monster = AsMonster(tile)) {
        const auto robot = std::ranges::find(m_robots, monster->MonsterId(),
                                             [](const auto& entry) { return entry.second.m_monsterIndex; });
        // A robot that no symbol stands for, such as one the game itself brought in, is shown as
        // 'M'.
        return robot != m_robots.end() ? robot->first : 'M';
    }
    const auto* arrow = dynamic_cast<const TileDirection*>(tile);
    const auto* symbol = std::ranges::find_if(SYMBOLS, [&](const Symbol& entry) {
        const DropTile& drop = entry.drop;
        // Hovering must match too: a hovering arrow with tag 1 fits '>' in type and tag but not in
        // TagBool, so the search goes on to 'R'. Pieces that are not arrows count as not hovering.
        return drop.TileType == tile->m_type && (drop.Tag < 0 || drop.Tag == tile->TileTag()) &&
               drop.TagBool == (arrow != nullptr && arrow->IsHover());
    });
    // A piece without an entry shows as '+', which no entry uses, so it stands out in a
    // comparison.
    return symbol != SYMBOLS.end() ? symbol->letter : '+';
}

}  // namespace mv
