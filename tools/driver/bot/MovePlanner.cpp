/*
 * Chooses a swipe and arrow turns by sliding an imagined alien in each direction and adding up the
 * worth of what it meets. The board itself stays untouched: a slide notes what it has used up in
 * m_gone and the robots' remaining health in m_health. At an arrow the slide copies itself for
 * each possible turn and keeps the best copy, so the search is a tree of Slide values, bounded by
 * the steps and the number of turned arrows. Only the slide is weighed, not what the robots do
 * afterwards.
 */
#include "driver/bot/MovePlanner.h"

#include <map>
#include <set>

#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "foundation/Enum.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// Counts arrows, not taps. Each arrow that may be turned splits the slide into four, so a higher
// limit multiplies the work.
constexpr int MAX_ARROW_TURNS = 2;
// Two walls can throw the alien to and fro for a while.
constexpr int MAX_STEPS = 80;

// What things are worth, against a robot's whole health at 10.
constexpr float ROBOT_HEALTH = 10;
constexpr float KILL = 10;
constexpr float OWN_HEALTH = 25;
constexpr float TOWER = 4;
constexpr float POISON = -6;
constexpr float CRYSTAL = 1.5f;
constexpr float LOOT = 0.3f;
constexpr float ARROW_TURN = -1;

Vec2i StepOf(DIRECTION direction) { return GameUtils::GetMoveFromDirection(direction); }

// One imagined slide. It is copied wherever an arrow could be turned.
class Slide {
public:
    Slide(const BoardManager& board, DIRECTION swipe)
        : m_board(&board), m_alien(board.m_alien), m_cell(m_alien->Grid()), m_step(StepOf(swipe)) {
        m_move.swipe = swipe;
    }

    // The best of this slide and its variations.
    PlannedMove Finish() {
        // The count is copied into the variations, so the limit holds for a whole path and not for
        // each stretch between arrows.
        while (m_steps++ < MAX_STEPS) {
            const Vec2i next = m_cell + m_step;
            if (!GameUtils::IsTileWithinBoundary(next)) {
                if (!MeetBorder()) break;
                continue;
            }
            Tile* tile = m_board->TileAt(next);
            // The alien's own tile and whatever this slide has already used up count as empty.
            if (tile == m_alien || m_gone.contains(tile)) tile = nullptr;
            const auto* arrow = dynamic_cast<const TileDirection*>(tile);
            if (arrow && !arrow->IsSealed()) return FinishFrom(*arrow);
            // The cell changes before Enter, which may move it again: a stone puts the alien back
            // to `from`, a paired tile sends it to the partner.
            const Vec2i from = std::exchange(m_cell, next);
            if (tile && !Enter(*tile, from)) break;
            // Zero means that no bounce limits the slide. A limit that runs down to zero here ends
            // it.
            if (m_bounceSteps > 0 && --m_bounceSteps == 0) break;
        }
        return m_move;
    }

private:
    PlannedMove FinishFrom(const TileDirection& arrow) {
        // Marked before the copies are made, so that no variation meets this arrow again.
        m_gone.insert(&arrow);
        m_cell = arrow.Grid();
        m_bounceSteps = 0;
        m_arrowBonus += m_alien->ArrowDamage();
        const int turned = static_cast<int>(m_move.arrowTurns.size());
        // The mana must cover the arrows turned so far and this one: with one turned already, it
        // asks for 2.
        const bool canTurn = !arrow.IsDisabled() && turned < MAX_ARROW_TURNS && m_alien->IsManaEnough(turned + 1);

        std::optional<PlannedMove> best;
        DIRECTION direction = arrow.Direction();
        // Zero taps leaves the arrow as it points, and one to three turn it clockwise; a fourth
        // would bring it round again. On a tie the fewer taps win.
        for (int taps = 0; taps < (canTurn ? 4 : 1); ++taps, direction = GameUtils::RotateDirectionCW(direction)) {
            Slide variation = *this;
            variation.m_step = StepOf(direction);
            if (taps > 0) {
                variation.m_move.arrowTurns.push_back({arrow.Grid(), taps});
                variation.m_move.worth += ARROW_TURN;
            }
            const PlannedMove move = variation.Finish();
            if (!best || move.worth > best->worth) best = move;
        }
        return *best;
    }

    // These answer whether the slide goes on.
    bool MeetBorder() {
        const WallSlot slot = WallSlot::Facing(m_cell, GameUtils::GetMoveDirection(m_step));
        const WallBase* wall = m_board->GetWall(slot.side, slot.index);
        if (!wall) return false;
        ChangeHealth(-wall->ThornDamage());
        if (const auto* bounce = dynamic_cast<const WallBounce*>(wall)) {
            m_cell = wall->GetGrid();
            m_step = -m_step;
            // A count of 2 sets 3, and the turn at the wall uses none of them, so the slide ends
            // with the third cell entered after it.
            m_bounceSteps = bounce->BounceCount() + 1;
            return true;
        }
        // A wall that is not a bounce is taken for a portal, so another kind of wall would need
        // its own branch above this cast.
        const auto& portal = static_cast<const WallPortal&>(*wall);
        // Each portal can be entered once in a slide, which keeps linked portals from passing the
        // alien round in circles.
        if (portal.IsPortalUsed() || !m_gone.insert(wall).second) return false;
        m_cell = portal.LinkedWallPortal()->GetGrid();
        m_step = portal.LinkedWallPortal()->GetPortalOutDirection();
        return true;
    }

    bool Enter(Tile& tile, Vec2i from) {
        if (tile.IsSealed() || !tile.IsDestroyable()) return false;
        if (const TileMonster* robot = AsMonster(&tile)) return Strike(*robot);
        m_gone.insert(&tile);
        // A stone is used up and throws the alien back, but only a BOUNCE stone lets it slide on.
        if (const auto* stone = dynamic_cast<const TileObstacle*>(&tile)) {
            m_move.worth += LOOT;
            m_cell = from;
            m_step = -m_step;
            return stone->ObstacleType() == OBSTACLE_TYPE::BOUNCE;
        }
        // Both ends of a pair are used up together. Only a PORTAL lets the slide go on from the
        // partner's cell.
        if (const auto* paired = dynamic_cast<const PairedTile*>(&tile); paired && paired->Partner()) {
            m_gone.insert(paired->Partner());
            m_cell = paired->Partner()->Grid();
            return tile.TileType() == TILE_TYPE::PORTAL;
        }
        PickUp(tile);
        return true;
    }

    bool Strike(const TileMonster& robot) {
        if (robot.IsLifeCore()) {
            m_move.worth += KILL + ROBOT_HEALTH;
            m_gone.insert(&robot);
            return true;
        }
        if (robot.HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::REFLECT_ATTACK)) ChangeHealth(-m_alien->BaseDamage());
        return Hurt(robot, m_alien->Damage() + m_arrowBonus);
    }

    // Answers whether the robot is finished.
    bool Hurt(const TileMonster& robot, int damage) {
        if (robot.IsInvincible()) return false;
        // The robot's health is copied at the first hit; later hits in the same slide find what
        // that one left.
        int& health = m_health.try_emplace(&robot, robot.Health()).first->second;
        damage = std::min(damage, health);
        health -= damage;
        // Every point of a big robot's health must go too, so it counts as a small one's would.
        const int scale = std::min(robot.MaxHealth(), 3 * m_alien->BaseDamage());
        // With a base damage of 4, a robot of 30 health is scaled to 12, so 6 damage is worth 10 *
        // 6 / 12 = 5.
        m_move.worth += ROBOT_HEALTH * static_cast<float>(damage) / static_cast<float>(std::max(scale, 1));
        // A weapon may pick out a robot that this slide has already finished, so the insertion
        // makes the kill count once.
        if (health == 0 && m_gone.insert(&robot).second) m_move.worth += KILL;
        return health == 0;
    }

    void PickUp(const Tile& tile) {
        if (const auto* potion = dynamic_cast<const TilePotion*>(&tile)) {
            if (potion->PotionType() == POTION_TYPE::POISON) {
                m_move.worth += POISON;
            } else {
                // Only health that is missing counts, the slide's own losses included: at 30 of 50
                // with 5 lost on the way, a potion gives 25 at most.
                ChangeHealth(std::min(potion->Value(), m_alien->MaxHealth() - m_alien->Health() - m_healthChange));
            }
        } else if (const auto* lava = dynamic_cast<const TileLava*>(&tile)) {
            ChangeHealth(-lava->GetLavaDamage(m_alien->MaxHealth()));
        } else if (tile.TileType() == TILE_TYPE::WEAPON) {
            const TileMonster* nearest = m_board->m_monsterManager->GetNearestMonster(tile.Grid());
            if (nearest) Hurt(*nearest, m_alien->WeaponDamage());
        } else if (tile.TileType() == TILE_TYPE::CRYSTAL && !m_alien->Mana().IsMax()) {
            m_move.worth += CRYSTAL;
        } else if (tile.TileType() == TILE_TYPE::TOWER) {
            m_move.worth += TOWER;
        } else if (GameUtils::IsLootItem(tile.TileType())) {
            m_move.worth += LOOT;
        }
    }

    // Health is the dearer the less is left.
    void ChangeHealth(int amount) {
        m_healthChange += amount;
        // Losing 10 costs 5 when the alien has 50 health, and 12.5 when it has 20.
        m_move.worth += OWN_HEALTH * static_cast<float>(amount) / static_cast<float>(std::max(m_alien->Health(), 1));
    }

    const BoardManager* m_board;
    const Alien* m_alien;
    Vec2i m_cell;
    Vec2i m_step;
    int m_steps = 0;
    int m_bounceSteps = 0;
    int m_arrowBonus = 0;
    int m_healthChange = 0;
    std::set<const Node*> m_gone;
    std::map<const TileMonster*, int> m_health;
    PlannedMove m_move;
};

}  // namespace

PlannedMove PlanMove(const BoardManager& board) {
    // Shuffled, so that a bot with nothing to gain does not rock between two cells for ever.
    auto swipes = EnumValues<DIRECTION>();
    Random::Shuffle(swipes);
    std::vector<PlannedMove> moves;
    for (const DIRECTION swipe : swipes) moves.push_back(Slide(board, swipe).Finish());
    // Of equal moves the first is taken, so the shuffle decides between them.
    return std::ranges::max(moves, {}, &PlannedMove::worth);
}

}  // namespace mv
