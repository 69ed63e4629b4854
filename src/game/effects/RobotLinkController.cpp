/*
 * Keeps a list of linked robots and a list of pooled chains, and each frame lays the chains over
 * neighbouring robots. LinkRobots adds robots and takes chains, Update drops robots that have left
 * and closes the ring over the gap, and ClearRobotLinks returns the chains to the pool. A chain
 * has no fixed pair of robots: its index in the list decides which two it joins in that frame.
 */
#include "game/effects/RobotLinkController.h"

#include <spdlog/spdlog.h>

#include "game/effects/EffectManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr std::size_t SMALLEST_RING = 3;

RobotLinkController* instance = nullptr;

}  // namespace

RobotLinkEffect::RobotLinkEffect()
    : m_baseLayer(Add<Sprite>("eft_robot_link")), m_glowLayer(Add<Sprite>("eft_robot_link_glow")) {
    SetOrder(EffectManager::DEFAULT_SORTING_ORDER);
}

void RobotLinkEffect::Show() {
    m_glowLayer.SetAlpha(0);
    m_baseLayer.SetAlpha(0.6f);
    Tweens::Fade(m_baseLayer, 0.3f, 0.4f).SetEase(Ease::Linear).SetLoops(FOREVER, Loop::Yoyo);
}

void RobotLinkEffect::Glow() {
    // Ends a fade still under way, so that a repeated flash holds full brightness for its 0.2 s.
    Tweens::Kill(m_glowLayer);
    m_glowLayer.SetAlpha(1);
    Tweens::Fade(m_glowLayer, 0, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
}

void RobotLinkEffect::Hide() {
    // The base layer's fade loops forever, so it has to be killed before the chain goes back to
    // the pool.
    Tweens::Kill(m_baseLayer);
    Tweens::Kill(m_glowLayer);
}

void RobotLinkEffect::Stretch(Vec2 from, Vec2 to) {
    SetPosition(from);
    SetRotation(AngleOf(to - from));
    m_baseLayer.SetWidth(glm::distance(from, to));
    m_glowLayer.SetWidth(glm::distance(from, to));
}

RobotLinkController& RobotLinkController::Instance() { return *instance; }

RobotLinkController::RobotLinkController() {
    instance = this;
    m_robotLinkPool.Fill(*this, MAX_ROBOT_LINK_COUNT);
}

RobotLinkController::~RobotLinkController() {
    // A newer controller may have taken the place already, and it must stay registered.
    if (instance == this) instance = nullptr;
}

void RobotLinkController::LinkRobots(const std::vector<TileMonster*>& list) {
    m_monsterList.insert(m_monsterList.end(), list.begin(), list.end());
    const std::size_t count = m_monsterList.size();
    for (std::size_t i = 1; i < count; ++i) {
        if (m_monsterList[i]->IsRobotLinked()) continue;
        AddChain(*m_monsterList[i], *m_monsterList[i - 1]);
        // Three robots or more close into a ring. Two get a single chain, as a closing one would
        // lie on top of it.
        if (count >= SMALLEST_RING && i == count - 1) AddChain(*m_monsterList[i], *m_monsterList.front());
    }
}

void RobotLinkController::AddChain(const TileMonster& from, const TileMonster& to) {
    RobotLinkEffect& chain = m_robotLinkPool.Take(EffectManager::Instance().TileRoot());
    chain.Stretch(from.Position(), to.Position());
    chain.Show();
    m_robotLinkList.push_back(&chain);
}

void RobotLinkController::ClearRobotLinks() {
    // The list is emptied first, so it holds no chain that is already back in the pool.
    for (RobotLinkEffect* chain : std::exchange(m_robotLinkList, {})) {
        chain->Hide();
        m_robotLinkPool.Put(*chain);
    }
    m_monsterList.clear();
}

void RobotLinkController::GlowRobotLinks() {
    for (RobotLinkEffect* chain : m_robotLinkList) chain->Glow();
}

// The ring may need more chains than are held, after a second link that repeats a robot: the rest is not drawn.
void RobotLinkController::Update() {
    // The list holds plain pointers and calls through them here, so a listed monster must still
    // exist when this runs.
    std::erase_if(m_monsterList,
                  [](const TileMonster* monster) { return !monster->IsInPlay() || monster->IsLifeCore(); });
    for (const TileMonster* monster : m_monsterList) {
        if (monster->IsDied()) spdlog::info("{} is dead!", monster->MonsterName());
    }
    const std::size_t count = m_monsterList.size();
    // Four robots need 4 chains, two need 1, and one or none needs 0. Surplus chains are only
    // hidden and stay in the list until the links are cleared.
    const std::size_t needed = count >= SMALLEST_RING ? count : count / 2;
    for (std::size_t k = 0; k < m_robotLinkList.size(); ++k) {
        RobotLinkEffect& chain = *m_robotLinkList[k];
        chain.SetActive(k < needed);
        // With three robots, chain 2 joins robot 0 to robot 2. The modulo never meets a count of
        // 0, since needed is then 0 too.
        if (k < needed) chain.Stretch(m_monsterList[(k + 1) % count]->Position(), m_monsterList[k]->Position());
    }
}

}  // namespace mv
