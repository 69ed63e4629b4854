// The effect manager's shots, blades and beams.
#include <spdlog/spdlog.h>

#include "data/enums/UnitEnums.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

// A blade at content scale 1 covers this many cells, so reach is turned into scale by dividing by
// it.
constexpr float BLADE_REACH_IN_CELLS = 3;

// Turns the sprite towards its target and returns the flight tween, so that the caller chooses how
// the landing is handled: ReturnAfter for plain shots, EndActionAfter for shots that the board
// waits for.
Tween FlyStraight(Sprite& sprite, Vec2 from, Vec2 to, float duration) {
    sprite.SetPosition(from);
    sprite.SetRotation(AngleOf(to - from));
    return Tweens::Move(sprite, to, duration).SetEase(Ease::Linear);
}

// Each loop adds to the last, so the total turn is degrees times loops: -60 over 20 loops of 0.1 s
// makes -1200 degrees in 2 s. With FOREVER it never completes, so another tween has to return the
// sprite.
Tween Spin(Sprite& sprite, float degrees, float seconds, int times) {
    return Tweens::Rotate(sprite, degrees, seconds)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(times, Loop::Incremental);
}

FX ShotEffect(MONSTER_POWER_SHOOT_TYPE type) {
    switch (type) {
        case MONSTER_POWER_SHOOT_TYPE::ICE: return FX::ROBOT_SHOOT_ICE;
        case MONSTER_POWER_SHOOT_TYPE::SAND: return FX::ROBOT_SHOOT_SAND;
        case MONSTER_POWER_SHOOT_TYPE::FIRE: return FX::ROBOT_SHOOT_FIRE;
        case MONSTER_POWER_SHOOT_TYPE::POISON: return FX::ROBOT_SHOOT_POISON;
        case MONSTER_POWER_SHOOT_TYPE::FORCE_FIELD: return FX::ROBOT_SHOOT_FORCE_FIELD;
        case MONSTER_POWER_SHOOT_TYPE::WALL_THORN: return FX::ROBOT_SHOOT_WALL_THORN;
        default: return FX::NONE;
    }
}

}  // namespace

Sprite& EffectManager::GetBullet(WEAPON_TYPE type) {
    switch (type) {
        case WEAPON_TYPE::CHAIN_LIGHTNING: return GetEffectSprite("eft_bullet_lighting");
        case WEAPON_TYPE::POISON: return GetEffectSprite("eft_bullet_acid");
        case WEAPON_TYPE::ULTIMATE: return GetEffectSprite("eft_bullet_fire");
        default: return GetEffectSprite("eft_bullet");
    }
}

// The count drops and the sprite returns in one step. Were they two, the next shot could take the sprite between them
// and lose its flight, and the board would wait for it for ever.
void EffectManager::EndActionAfter(const Tween& last, Sprite& sprite) {
    last.OnComplete([this, &sprite] {
        --m_runningActions;
        OnEffectSpriteDone(sprite);
    });
}

void EffectManager::ShootMonsterBullet(Vec2 from, Vec2 targetPos, float duration, bool isBigBullet) {
    Sprite& bullet = GetMonsterBullet(isBigBullet);
    ReturnAfter(FlyStraight(bullet, from, targetPos, duration), bullet);
    // The endless spin has no end of its own; the flight's completion above is what gives the
    // bullet back.
    if (isBigBullet) Spin(bullet, -20, 0.01f, FOREVER);
    PlaySound(isBigBullet ? Audio::ROBOT_SHURIKEN : AudioManager::GetAudioVariation(Audio::ROBOT_ATTACK_1, 3));
}

void EffectManager::ShootPowerBolt(Vec2 from, Vec2 targetPos, float duration) {
    Sprite& bolt = GetPowerBolt();
    ReturnAfter(FlyStraight(bolt, from, targetPos, duration), bolt);
}

void EffectManager::ShootMonsterPower(Vec2 from, Vec2 targetPos, float duration, MONSTER_POWER_SHOOT_TYPE eftType) {
    ShowFX(ShotEffect(eftType), from, targetPos, duration, 0, true);
    PlaySound(Audio::ROBOT_SHOOT_POWER);
}

void EffectManager::ShootWeaponBullet(WEAPON_TYPE type, Vec2 firstPos, const std::vector<Vec2>& targetList,
                                      float duration) {
    for (std::size_t i = 0; i < targetList.size(); ++i) {
        // The shots form a chain: the first leaves firstPos, and each later one starts at the
        // target before it. An empty list fires nothing and leaves the action count unchanged.
        const Vec2 from = i == 0 ? firstPos : targetList[i - 1];
        const Vec2& to = targetList[i];
        // Legs are counted at once and not when they start. With three targets the count rises by
        // 3 here; counted inside the delayed step, it could drop to zero between two legs and the
        // board would take the attack as finished.
        ++m_runningActions;
        // Leg i waits for the i legs before it, so at 0.2 s each the third starts at 0.4 s. The
        // positions are captured by value because the target list may be gone by then.
        After(static_cast<float>(i) * duration, [=, this] {
            Sprite& bullet = GetBullet(type);
            EndActionAfter(FlyStraight(bullet, from, to, duration), bullet);
        });
    }
}

void EffectManager::ShootWeaponBullet(WEAPON_TYPE type, Vec2 firstPos, Vec2 target, float duration) {
    ShootWeaponBullet(type, firstPos, std::vector{target}, duration);
}

void EffectManager::ShootTowerLaser(Vec2 fromPos, int steps, DIRECTION dir, float chargeDuration, float shootDuration) {
    Particles* charge = GetFXObject(FX::LASER_CHARGE);
    charge->SetPosition(fromPos);
    PlaySound(Audio::POWER_SHUFFLE);
    // The charge runs for its own time first, and then stops in the same step that brings up the
    // beam.
    After(chargeDuration, [=, this] {
        charge->Stop();
        Sprite& beam = GetTowerLaser();
        beam.SetRotation(GameUtils::GetEulerAngleByDirection(dir) + 90);
        // The length covers the given number of tiles plus 10 units, so the beam reaches slightly
        // past the last one.
        beam.SetWidth(static_cast<float>(steps * GameUtils::TILE_SIZE + 10));
        beam.SetPosition(fromPos);
        PlaySound(Audio::ROBOT_ATTACK_1);
        // The beam stays at full strength for shootDuration, then fades for 0.4 s and returns to
        // the sliced-sprite pool, not to the one used by bullets.
        Tweens::Fade(beam, 0, 0.4f).SetEase(Ease::Linear).SetDelay(shootDuration).OnComplete([this, &beam] {
            AddSlicedEffectObjectToPool(beam);
        });
    });
}

void EffectManager::ShootDoubleBlades(Vec2 fromPos, DIRECTION facing, int leftSize, int rightSize, float duration) {
    if (facing == DIRECTION::TOTAL) spdlog::warn("ERROR! Why blade direction is ZERO?!");
    // One blade is drawn per side, the left one being the same picture mirrored by a scale of -1.
    // A side of size 0 is still passed on, and AnimateBlade returns its sprite at once.
    for (const auto& [mirror, cells] : {std::pair{1.f, rightSize}, std::pair{-1.f, leftSize}}) {
        Sprite& blade = GetBlade();
        blade.SetRotation(GameUtils::GetEulerAngleByDirection(facing));
        blade.SetScale({mirror, 1});
        blade.SetPosition(fromPos);
        // With a reach of 3 cells, a side of 3 gives scale 1 and a side of 6 gives scale 2.
        AnimateBlade(blade, static_cast<float>(cells) / BLADE_REACH_IN_CELLS, duration);
    }
}

void EffectManager::AnimateBlade(Sprite& blade, float targetScale, float duration) {
    // This exit must come before the count is raised, as no tween would follow to lower it again.
    if (targetScale <= 0) {
        OnEffectSpriteDone(blade);
        return;
    }
    ++m_runningActions;
    blade.SetAlpha(0);
    // Growth uses the content scale because the node's own scale may hold the mirroring set by
    // ShootDoubleBlades.
    blade.SetContentScale({0, 1});
    Tweens::ScaleContent(blade, Vec2(targetScale, 1), 0.05f);
    Tweens::Fade(blade, 1, 0.05f).SetEase(Ease::Linear);
    // The closing fade outlasts the other tweens, so it ends the action. With a duration of 0.2 it
    // starts at 0.45 s and finishes at 0.65 s, and the board counts the blade as running until
    // then.
    EndActionAfter(Tweens::Fade(blade, 0, duration).SetEase(Ease::Linear).SetDelay(duration + 0.25f), blade);
}

void EffectManager::ShootSpears(Vec2 fromPos, float duration) {
    // Steps of 45 degrees give eight spears, from 0 to 315, and each is counted as a running
    // action of its own.
    for (int angle = 0; angle < 360; angle += 45) {
        Sprite& spear = GetSpear();
        spear.SetPosition(fromPos);
        spear.SetRotation(static_cast<float>(-angle));
        AnimateBlade(spear, 1, duration);
    }
}

void EffectManager::LaunchAlienSaw(Vec2 targetPos, float duration) {
    // Three copies make an afterimage: they start 0, 0.05 and 0.1 s late, with alpha 1, 0.8 and
    // 0.6.
    for (const float ghost : {0.f, 1.f, 2.f}) {
        const float lag = 0.05f * ghost;
        Sprite& saw = GetSawSprite();
        saw.SetPosition(targetPos);
        saw.SetAlpha(1 - 0.2f * ghost);
        saw.SetScale(0);
        Tweens::Scale(saw, 1.f, 0.1f * duration).SetEase(Ease::OutSine).SetDelay(lag);
        Spin(saw, -60, 0.1f, 20).SetDelay(lag);
        // Shrinking begins when this copy has finished growing, a tenth of the duration plus its
        // lag, and its end returns the saw.
        ReturnAfter(Tweens::Scale(saw, 0.f, duration).SetEase(Ease::InSine).SetDelay(0.1f * duration + lag), saw);
    }
}

void EffectManager::LaunchRobotAim(Vec2 targetPos, float duration) {
    constexpr float startDistance = 8 * GameUtils::TILE_SIZE;
    for (const DIRECTION dir : EnumValues<DIRECTION>()) {
        const Vec2 step = GameUtils::GetMoveFromDirection(dir);
        for (const float rank : {0.f, 1.f, 2.f, 3.f, 4.f}) {
            // Farther ranks fly longer, so the markers arrive one after another. With a duration
            // of 0.65 the five land at 0.15, 0.25, 0.35, 0.45 and 0.55 s, all before the duration
            // is over.
            const float flight = 0.15f + rank * (duration - 0.15f) / 5;
            Sprite& aim = GetRobotAimSprite();
            aim.SetRotation(GameUtils::GetEulerAngleByDirection(dir));
            // Ranks are spaced by the picture's width, so the markers of one direction start in a
            // row without overlapping.
            aim.SetPosition(targetPos + step * (startDistance + rank * aim.PictureSize().x));
            aim.SetAlpha(1 - 0.15f * rank);
            Tweens::Move(aim, targetPos, flight);
            // The fade is delayed by the flight time, so a marker starts to vanish on arrival and
            // is returned 0.2 s later.
            FadeOutSprite(aim, true, flight, 0.2f);
        }
    }
}

void EffectManager::RotateInOutSprite(Vec2 targetPos, float duration) {
    Sprite& spiral = GetSpiralSprite();
    spiral.SetPosition(targetPos);
    spiral.SetScale(0);
    Spin(spiral, -30, 0.05f, 20);
    Tweens::Scale(spiral, 1.f, 0.4f * duration).SetEase(Ease::OutSine);
    // The spiral grows for 0.4 of the duration, holds for 0.2 and shrinks for 0.4. The shrink ends
    // last and returns it.
    ReturnAfter(Tweens::Scale(spiral, 0.f, 0.4f * duration).SetEase(Ease::InSine).SetDelay(0.6f * duration), spiral);
}

void EffectManager::DropStunnerObject(float fromPosY, Vec2 targetPos, float duration) {
    Particles* spark = GetFXObject(FX::STUN_SPARK);
    spark->SetPosition({targetPos.x, fromPosY});
    // The spark is a particle node and not a pooled sprite, so it is switched off on landing and
    // does not pass through OnEffectSpriteDone.
    Tweens::Move(*spark, targetPos, duration).SetEase(Ease::InQuad).OnComplete([spark] { spark->SetActive(false); });
    ShowFX(FX::STUN_LIGHTNING, targetPos, duration);
}

void EffectManager::ShootHealingWave(Vec2 fromPos, Vec2 targetPos, float duration) {
    // A unit healing itself has no line to draw: the distance would be 0 and the ray would have no
    // direction.
    if (fromPos == targetPos) {
        spdlog::info("Self heal");
        return;
    }
    const float distance = glm::distance(fromPos, targetPos);
    Sprite& ray = GetEffectSprite("eft_heal_ray");
    ray.SetPosition(fromPos);
    // The ray is stretched along its height to span the gap exactly: a distance of 300 with a
    // picture 100 high gives a scale of 3. The quarter turn below lines that height up with the
    // flight direction.
    ray.SetScale({1, distance / ray.PictureSize().y});
    ray.SetRotation(AngleOf(targetPos - fromPos) - 90);
    FadeOutSprite(ray, true, duration, 0.2f);

    // One dot per 20 units at 100 units a second: over a distance of 200, ten dots each cross in 2
    // s. Below 20 units there are no dots, so the division by dotCount further down is not
    // reached.
    const int dotCount = FloorToInt(distance / 20);
    const float crossing = distance / 100;
    for (int k = 0; k < dotCount; ++k) {
        Sprite& dot = GetEffectSprite("eft_heal_wave");
        dot.SetPosition(fromPos);
        dot.SetRotation(ray.Rotation());
        dot.SetOrder(DEFAULT_SORTING_ORDER + 1);
        dot.SetAlpha(0.6f);
        // Each dot is started part of the way through its crossing, so the stream is full from the
        // first frame. With ten dots and a 2 s crossing they are 0.2 s apart, which is 20 units.
        Tweens::Move(dot, targetPos, crossing)
            .SetEase(Ease::Linear)
            .SetLoops(10)
            .Seek(crossing * static_cast<float>(k) / static_cast<float>(dotCount));
        // The fade, and not the looping move, decides when a dot goes back, so the dots leave
        // together with the ray.
        FadeOutSprite(dot, true, duration, 0.2f);
    }
}

}  // namespace mv
