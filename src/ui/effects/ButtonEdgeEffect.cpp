/*
 * Runs two dots round a box, each along one horizontal and one vertical side, while a glow
 * flashes. Run takes a dot through its legs, starting tweens for the movement and waiting out
 * their duration before the next leg. Stop ends the loops and the flash, and Hide also puts the
 * dots and the glow out of sight.
 */
#include "ui/effects/ButtonEdgeEffect.h"

#include "foundation/TweenUtils.h"

namespace mv {
namespace {
constexpr Vec2 SIDEWAYS_STRETCH{2.6f, 0.7f};
constexpr Vec2 UPRIGHT_STRETCH{0.7f, 2.6f};
constexpr float GLOW_ALPHA = 0.35f;
}  // namespace

MV_NODE_TYPE(ButtonEdgeEffect);

void EdgeEffect::InitEdgeEffect(Vec2 target, Vec2 scaleX, Vec2 scaleY, float durationX, float durationY) {
    m_target = target;
    m_targetScaleX = scaleX;
    m_targetScaleY = scaleY;
    m_durationX = durationX;
    m_durationY = durationY;
    if (m_dot == nullptr) m_dot = &Add<Sprite>("ui_edge_dot");
}

void EdgeEffect::Play() {
    m_isPlaying = true;
    Start(Run());
}

void EdgeEffect::Stop() {
    m_isPlaying = false;
    StopRoutines();
    Reset();
}

void EdgeEffect::Reset() {
    // Tweens of a sideways leg are spared, which lets that leg play on after Stop.
    if (!m_isSideways) Tweens::Kill(*m_dot);
    m_dot->SetPosition({0, 0});
    m_dot->SetScale(1);
}

Routine EdgeEffect::Run() {
    while (m_isPlaying) {
        // Cleared before Reset, so that it also kills what a stopped sideways leg left running.
        m_isSideways = false;
        Reset();
        m_isSideways = true;
        Tweens::MoveX(*m_dot, m_target.x, m_durationX).SetEase(Ease::Linear);
        Stretch(m_targetScaleX, m_durationX, 0.05f * m_durationX, Ease::Linear);
        co_await WaitSeconds(m_durationX);
        m_isSideways = false;
        Tweens::MoveY(*m_dot, m_target.y, m_durationY);
        Stretch(m_targetScaleY, m_durationY, 0, Ease::OutQuad);
        co_await WaitSeconds(m_durationY);
    }
}

// For a duration of 1 and a delay of 0.05 the dot stretches from 0.05 to 0.81 and shrinks back
// from 0.81 to 1, just as the leg ends.
void EdgeEffect::Stretch(Vec2 scale, float duration, float delay, Ease ease) {
    Tweens::Scale(*m_dot, scale, 0.76f * duration).SetDelay(delay).SetEase(ease);
    Tweens::Scale(*m_dot, 1, 0.19f * duration).SetDelay(0.81f * duration);
}

void ButtonEdgeEffect::OnCreate() {
    m_glow = &Child<Sprite>("Glow");
    // Two dots start in opposite corners, and each covers half of the edge.
    const Vec2 diagonal{Size().x, -Size().y};
    for (const float side : {1.f, -1.f}) {
        auto& dot = Add<EdgeEffect>();
        // In a box of 200 by 100 the first dot starts at (-100, 50) and travels (200, -100) to
        // (100, -50), where the second one starts on the opposite way.
        dot.SetPosition(-side * diagonal / 2.f);
        dot.InitEdgeEffect(side * diagonal, SIDEWAYS_STRETCH, UPRIGHT_STRETCH, Layout().Float("m_duration", 1),
                           Layout().Float("m_otherDuration", 1));
        dot.SetActive(false);
        m_efts.push_back(&dot);
    }
}

void ButtonEdgeEffect::Play() {
    for (EdgeEffect* dot : m_efts) {
        dot->SetActive(true);
        // A second Play leaves a running dot alone, as another Run would fight over the same
        // sprite.
        if (!dot->IsPlaying()) dot->Play();
    }
    if (!m_flash.IsAlive()) m_flash = TweenUtils::FlashSpriteLoop(*m_glow, 0, GLOW_ALPHA, 0.5f, 0.01f);
}

void ButtonEdgeEffect::Stop() {
    for (EdgeEffect* dot : m_efts) dot->Stop();
    m_flash.Kill();
}

void ButtonEdgeEffect::Hide() {
    Stop();
    for (EdgeEffect* dot : m_efts) dot->SetActive(false);
    m_glow->SetAlpha(0);
}

}  // namespace mv
