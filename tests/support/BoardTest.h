// The fixture for tests that play on a board: the real game scene, started from a picture in text.
//
//   A  alien            .  plain tile      _  empty cell       X  stone portal    ^ > v <  arrows
//   m  robot of 10 HP   #  stone           b  bounce stone     *  dynamite        U R D L  hover arrows
//   M  robot of 100 HP  p  potion          c  crystal          w  weapon pod      $  gold    s  spark
//   B  boss of 100 HP   @  portal          j  jumper           ?  mimic           ~  lava    T  tower
//   o  what a refill drops                 %  what a broken stone leaves
//
// A picture of fewer than seven rows is centred on the middle row, among plain tiles. A bystander then stands in the
// top left corner, so that the wave goes on whatever is killed.
#pragma once

#include <map>
#include <optional>

#include "board/BoardManager.h"
#include "data/cards/CardPassiveData.h"
#include "data/levels/LevelData.h"
#include "data/powers/MonsterPower.h"
#include "data/powers/PowerAtt.h"
#include "data/units/MonsterData.h"
#include "game/GameManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {

// Rows from the top. Two pictures compare equal whatever their spaces.
struct Picture {
    Picture() = default;
    Picture(std::initializer_list<std::string_view> lines);
    bool operator==(const Picture&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Picture& picture);

    std::vector<std::string> rows;
};

class BoardTest : public GameTest {
protected:
    struct Robot {
        int hp = 100;
        int attack = 0;
        MONSTER_TYPE type = MONSTER_TYPE::BASIC;
        std::optional<PASSIVE_MONSTER_POWER_TYPE> passive = {};
        // Fires in every monster phase.
        std::optional<ACTIVE_MONSTER_POWER_TYPE> active = {};
        // The `m_value1` of its powers.
        int value = 100;
    };
    static constexpr int LAVA_PERCENT = 25;
    static constexpr int TOWER_DAMAGE = 7;

    BoardTest();
    ~BoardTest() override;

    // Gives a letter of the picture a meaning, and answers a wave's entry for that robot.
    LevelMonsterData DefineRobot(char symbol, const Robot& robot);
    void AddWall(DIRECTION side, int index, int count);
    // Writes the picture into `level` as its preset and first wave; `Start` also plays it.
    void Describe(const Picture& picture);
    void Start(const Picture& picture);
    // Plays `level` as it stands, up to the player's first move.
    void StartLevel();

    // Swipes, and answers the board as it is just before the refill, which has begun on return.
    Picture Slide(DIRECTION dir);
    // Runs until the player may move again or the level is over, and audits the board.
    void FinishTurn();
    void PlayTurn(DIRECTION dir);
    void Revert();
    // The rows that the starting picture had.
    Picture Look() const;
    // They neither move nor shoot from then on.
    void StunRobots() const;
    // Puts on the first alien power of that kind in the table.
    void Wear(ALIEN_POWER_TYPE type) const;

    GameManager& Manager() const { return *m_game; }
    BoardManager& Board() const { return m_game->Board(); }
    Alien& Hero() const { return *Board().m_alien; }
    // The first one of that letter that is in the grid; null when there is none.
    TileMonster* FindRobot(char symbol) const;
    template <class Piece = Tile>
    Piece& At(int x, int y) const {
        auto* piece = dynamic_cast<Piece*>(Board().TileAt({x, y}));
        if (piece == nullptr) throw std::runtime_error("that cell holds no such piece");
        return *piece;
    }
    Vec2 WorldPoint(int x, int y) const;

    LocalPlayer player;
    // These three are read by `StartLevel`.
    LevelData level;
    PlayerUnitStat stats{.m_hp = 100,
                         .m_baseDamage = 10,
                         .m_mana = 20,
                         .m_weaponDamage = 6,
                         .m_arrowDamage = 5,
                         .m_hpPotionValue = 20,
                         .m_manaPotionValue = 3};
    PowerPage cards;

    // Puts a card with that passive, or with the table's Dejavu power, into a free slot.
    void EquipPassive(const CardPassive& passive);
    void EquipDejavu();

private:
    char SymbolAt(Vec2i cell) const;
    void Equip(std::shared_ptr<PowerCardData> card);
    void AddSpawnedTiles(const Picture& picture);

    std::map<char, LevelMonsterData> m_robots;
    // Undoes what the test added to the tables, which outlive it.
    std::function<void()> m_restoreTables;
    GameManager* m_game = nullptr;
    int m_rowCount = GameUtils::BOARD_HEIGHT;
    std::optional<Picture> m_beforeRefill;
};

}  // namespace mv
