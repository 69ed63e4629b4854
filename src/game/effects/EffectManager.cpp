// The pools, the particle effects and the camera.
#include "game/effects/EffectManager.h"

#include <spdlog/spdlog.h>

#include "board/tiles/Dagger.h"
#include "engine/scene/Scenes.h"
#include "foundation/Enum.h"
#include "game/effects/LightningController.h"
#include "game/effects/RobotLinkController.h"
#include "game/effects/RobotQuantumEffect.h"

namespace mv {

MV_NODE_TYPE(EffectManager);

namespace {

// Between the 150 of effect sprites and the 210 of labels, so the three kinds keep a fixed drawing
// order.
constexpr int PARTICLE_ORDER = 180;
constexpr int LABEL_ORDER = 210;
constexpr float BEHIND_OTHER_PARTICLES = 150;

// Set by the constructor and cleared by the destructor. Instance() dereferences it unchecked, so
// code that can run without a game scene asks Exists() first.
EffectManager* instance = nullptr;

// Runs when a pool makes a sprite and again when one is given back, so a taken sprite starts
// neutral. Tweens end first, or one still running could overwrite the values set here. The size is
// left alone; GetSlicedEffectSprite sets it itself.
void ResetSprite(Sprite& sprite) {
    Tweens::Kill(sprite);
    sprite.StopAnimation();
    sprite.SetPosition({0, 0});
    sprite.SetRotation(0);
    sprite.SetScale(1);
    sprite.SetContentScale(1);
    sprite.SetColor(Color::White());
    sprite.SetOrder(EffectManager::DEFAULT_SORTING_ORDER);
}

// Used as a pool's prepare step, which sees each label once, so style and order must hold through
// every reuse.
std::function<void(Label&)> LabelLook(float fontSize) {
    return [fontSize](Label& label) {
        label.SetStyle({.size = fontSize, .outline = 4, .upperCase = true});
        label.SetOrder(LABEL_ORDER);
    };
}

}  // namespace

EffectManager& EffectManager::Instance() { return *instance; }

bool EffectManager::Exists() { return instance != nullptr; }

bool EffectManager::HasParticles(FX fx) {
    const bool isEnhancer = fx == FX::POD_ENHANCER || fx == FX::POTION_ENHANCER || fx == FX::BIG_POTION_ENHANCER;
    return IsRealValue(fx) && fx != FX::NONE && !isEnhancer;
}

// The pools are filled this early because the board takes from them in its own creation step.
EffectManager::EffectManager() : m_effectRoot(&Add<Node>()) {
    instance = this;
    m_effectRoot->SetName("Resting");
    m_effectRoot->SetActive(false);
    m_effectPool.Fill(*m_effectRoot, 300, ResetSprite);
    m_effectGamePool.Fill(*m_effectRoot, 300, ResetSprite);
    m_slicedEffectPool.Fill(*m_effectRoot, 50, ResetSprite);
    m_numberLabelPool.Fill(*m_effectRoot, 50, LabelLook(38));
    m_textLabelPool.Fill(*m_effectRoot, 20, LabelLook(32));
    m_daggerPool.Fill(*m_effectRoot, 28);
    m_robotQuantumPool.Fill(*m_effectRoot, 10);
    m_robotWeaponBlockerPool.Fill(*m_effectRoot, 14, [](Sprite& sprite) { sprite.SetSprite("eft_weapon_blocker"); });
    m_lightningPool.Fill(*m_effectRoot, 10, [](Node& lightning) { lightning.SetOrder(PARTICLE_ORDER); });
    // Rests under the same root as the pooled nodes but belongs to no pool, so no other taker can
    // get it.
    m_effectAlienPower = &m_effectRoot->Add<Sprite>();
    Add<RobotLinkController>();
}

EffectManager::~EffectManager() {
    // A newer manager may already have registered itself; the older one's end must not clear that
    // entry.
    if (instance == this) instance = nullptr;
}

Sprite& EffectManager::TakeSprite(NodePool<Sprite>& pool, std::string_view name) {
    Sprite& sprite = pool.Take(*m_tileRoot);
    sprite.SetSprite(name);
    return sprite;
}

Sprite& EffectManager::GetEffectSprite(std::string_view name) { return TakeSprite(m_effectPool, name); }

Sprite& EffectManager::GetGameEffectSprite(std::string_view name) { return TakeSprite(m_effectGamePool, name); }

Sprite& EffectManager::GetSlicedEffectSprite(std::string_view name) {
    Sprite& sprite = TakeSprite(m_slicedEffectPool, name);
    // Must follow SetSprite, since it reads the new picture. Without it the sprite would keep the
    // size its last user stretched it to.
    sprite.SetSize(sprite.PictureSize());
    return sprite;
}

Sprite& EffectManager::GetAlienPowerSprite() {
    // Nobody gives this sprite back, so it is reset on taking. A second call pulls it away from a
    // use still in progress.
    ResetSprite(*m_effectAlienPower);
    m_effectAlienPower->SetParent(*m_tileRoot);
    m_effectAlienPower->SetActive(true);
    return *m_effectAlienPower;
}

// The flag must match the getter used. Put looks for duplicates in its own pool alone, so
// returning one sprite under both flags would leave it resting in two pools.
void EffectManager::AddEffectObjectToPool(Sprite& sprite, bool isGameEffect) {
    ResetSprite(sprite);
    (isGameEffect ? m_effectGamePool : m_effectPool).Put(sprite);
}

void EffectManager::AddSlicedEffectObjectToPool(Sprite& sprite) {
    ResetSprite(sprite);
    m_slicedEffectPool.Put(sprite);
}

Dagger& EffectManager::GetDagger() { return m_daggerPool.Take(*m_tileRoot); }

void EffectManager::AddDaggerObjectToPool(Dagger& dagger) {
    dagger.SetRotation(0);
    m_daggerPool.Put(dagger);
}

RobotQuantumEffect& EffectManager::GetRobotQuantum() { return m_robotQuantumPool.Take(*m_tileRoot); }

// A marker taken away in mid-drop must not land afterwards.
void EffectManager::AddRobotQuantumToPool(RobotQuantumEffect& marker) {
    Tweens::Kill(marker);
    m_robotQuantumPool.Put(marker);
}

// The picture is set once when the pool is filled, so neither taking nor returning touches it.
Sprite& EffectManager::GetRobotWeaponBlocker() { return m_robotWeaponBlockerPool.Take(*m_tileRoot); }

void EffectManager::AddRobotWeaponBlockerToPool(Sprite& sprite) { m_robotWeaponBlockerPool.Put(sprite); }

// Parented to the manager instead of the tile root, unlike the other pooled objects.
LightningController& EffectManager::GetLightningController() { return m_lightningPool.Take(*this); }

void EffectManager::AddLightningToPool(LightningController& lightning) { m_lightningPool.Put(lightning); }

// Each effect has its own list, which grows when no instance in it can be reused.
Particles& EffectManager::NextParticles(FX fx) {
    std::vector<Handle<Particles>>& instances = m_particles[fx];
    for (const Handle<Particles>& particles : instances) {
        if (!particles || particles->IsAlive()) continue;
        // Adopted means hung on a node other than the two parents GetFXObject uses. A finished
        // MELEE_HIT on such a node is taken back, while a finished DASH_TRAIL there is passed over
        // and another instance is made.
        const bool isAdopted = particles->Parent() != m_tileRoot && particles->Parent() != this;
        if (fx != FX::DASH_TRAIL || !isAdopted) return *particles;
    }
    Particles& particles = m_effectRoot->Add<Particles>("effects/Fx#" + EnumName(fx));
    // A played-out instance may still hang on a pooled tile, and must stay quiet when that tile returns.
    particles.SetPlayOnEnable(false);
    instances.emplace_back(particles);
    return particles;
}

Particles* EffectManager::GetFXObject(FX fx, bool isTileRoot) {
    if (!HasParticles(fx)) {
        spdlog::warn("{} isn't particle types", EnumName(fx));
        return nullptr;
    }
    Particles& particles = NextParticles(fx);
    // An instance can play out while a ShowFX move is still running; that tween would drag the
    // effect away from its new place.
    Tweens::Kill(particles);
    particles.SetParent(isTileRoot ? *m_tileRoot : *this);
    particles.SetPosition({0, 0});
    // Undoes the depth ShowFX gives to some effects; the lines around it likewise clear what the
    // last user changed.
    particles.SetZ(0);
    particles.SetRotation(0);
    particles.SetScale(1);
    particles.SetOrder(PARTICLE_ORDER);
    particles.SetActive(true);
    // Needed explicitly, because NextParticles turns off playing on activation.
    particles.Play();
    return &particles;
}

void EffectManager::ShowFX(FX fx, Vec2 targetPos, float delay, bool isTileRoot) {
    ShowFX(fx, targetPos, targetPos, 0, delay, isTileRoot);
}

void EffectManager::ShowFX(FX fx, Vec2 fromPos, Vec2 targetPos, float moveDuration, float delay, bool isTileRoot) {
    // The instance is fetched after the delay, not before, so a waiting effect doesn't occupy one.
    After(delay, [=, this] {
        Particles* particles = GetFXObject(fx, isTileRoot);
        if (particles == nullptr) return;
        particles->SetPosition(fromPos);
        // The short form passes one point twice and so never moves. A travelling effect is stopped
        // on arrival; a standing one plays until it ends by itself.
        if (fromPos != targetPos) {
            Tweens::Move(*particles, targetPos, moveDuration).OnComplete([particles] { particles->Stop(); });
        } else if (fx == FX::MELEE_HIT || fx == FX::DESTROY_ALL_STONES) {
            particles->SetZ(BEHIND_OTHER_PARTICLES);
        }
    });
}

// The camera rests at {0, 0}. One tween at a time may move it, and its end puts it back exactly,
// so repeated shakes can't add up to a drift.
void EffectManager::MoveCamera(const std::function<Tween(Node& camera)>& start) {
    m_shakeTweener.Complete();
    m_shakeTweener = start(Scenes::Camera()).OnComplete([] { Scenes::Camera().SetPosition({0, 0}); });
}

void EffectManager::ShakeCamera(float offset, int vibrato, float duration) {
    MoveCamera([=](Node& camera) { return Tweens::Shake(camera, Vec2(offset), duration, vibrato); });
}

void EffectManager::ShakeCameraDelayed(float offset, int vibrato, float duration, float delay) {
    After(delay, [=, this] { ShakeCamera(offset, vibrato, duration); });
}

void EffectManager::PunchCamera(int moveX, int moveY, int multiplier, int kill) {
    // With kill 2 and multiplier 3 the strength is 20 + 30 + 15 = 65, and the duration 0.6 s. The
    // multiplier's share stops growing at 6, the duration at kill 4, while the strength keeps
    // rising with kill.
    const auto strength = static_cast<float>(10 * kill + std::min(10 * multiplier, 60) + 15);
    const float duration = std::min(0.2f * static_cast<float>(kill) + 0.2f, 1.f);
    const Vec2 punch = Scenes::Camera().Position() - Vec2(moveX, moveY) * strength;
    MoveCamera([=](Node& camera) { return Tweens::Punch(camera, punch, duration, 17 + kill); });
}

}  // namespace mv
