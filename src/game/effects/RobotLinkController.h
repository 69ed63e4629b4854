// Draws the ring of chains between the robots that the link power has joined, and keeps it on them as they move.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/effects/NodePool.h"

namespace mv {

class TileMonster;

// One chain: a base layer that breathes and a glow layer that flashes.
class RobotLinkEffect : public Node {
public:
    RobotLinkEffect();
    void Show();
    void Glow();
    void Hide();
    void Stretch(Vec2 from, Vec2 to);

private:
    Sprite& m_baseLayer;
    Sprite& m_glowLayer;
};

class RobotLinkController : public Node {
public:
    static constexpr int MAX_ROBOT_LINK_COUNT = 30;

    // That of the running game scene; the effect manager brings it.
    static RobotLinkController& Instance();
    RobotLinkController();
    ~RobotLinkController() override;

    // Call it before the monsters get their status: those that already have it get no new chain.
    void LinkRobots(const std::vector<TileMonster*>& list);
    void ClearRobotLinks();
    void GlowRobotLinks();

protected:
    void Update() override;

private:
    void AddChain(const TileMonster& from, const TileMonster& to);

    NodePool<RobotLinkEffect> m_robotLinkPool;
    std::vector<RobotLinkEffect*> m_robotLinkList;
    std::vector<TileMonster*> m_monsterList;
};

}  // namespace mv
