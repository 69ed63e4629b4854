// The effects service of the game scene: pools of effect objects, particle effects, the camera shake, and the count of
// running actions that the board waits for. Effects only show; their callers apply the results.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/Fx.h"
#include "engine/particles/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/effects/NodePool.h"

namespace mv {

class Dagger;
class LightningController;
class RobotQuantumEffect;
class Tile;
class TileUnit;
enum class MONSTER_POWER_SHOOT_TYPE;

// Points are local to the tile root unless said otherwise. This node itself lies at the scene's origin.
class EffectManager : public Node {
public:
    static constexpr int SMALL_COIN_EFFECT_COUNT = 6;
    static constexpr int MEDIUM_COIN_EFFECT_COUNT = 12;
    static constexpr int BIG_COIN_EFFECT_COUNT = 18;
    // The drawing order that effect sprites are handed out with.
    static constexpr int DEFAULT_SORTING_ORDER = 150;

    // That of the running game scene.
    static EffectManager& Instance();
    static bool Exists();
    EffectManager();
    ~EffectManager() override;

    // The board's root, under which effects on the board are shown.
    void SetTileRoot(Node& root) { m_tileRoot = &root; }
    Node& TileRoot() const { return *m_tileRoot; }
    // Weapon chains and blades in flight.
    int RunningActions() const { return m_runningActions; }

    // Raised by every flying sprite that reaches the HUD.
    Event<COLLECTIBLE_TYPE> OnSpriteDidFlyOutCallback;

    // Pools. What is taken is active and under the tile root; giving it back ends its tweens and resets its look.
    Sprite& GetEffectSprite(std::string_view name = {});
    Sprite& GetGameEffectSprite(std::string_view name = {});
    Sprite& GetSlicedEffectSprite(std::string_view name);
    // Always the same sprite, which never goes into a pool.
    Sprite& GetAlienPowerSprite();
    void AddEffectObjectToPool(Sprite& sprite, bool isGameEffect = false);
    void AddSlicedEffectObjectToPool(Sprite& sprite);
    void OnEffectSpriteDone(Sprite& sprite) { AddEffectObjectToPool(sprite, false); }
    void OnGameEffectSpriteDone(Sprite& sprite) { AddEffectObjectToPool(sprite, true); }
    Dagger& GetDagger();
    void AddDaggerObjectToPool(Dagger& dagger);
    RobotQuantumEffect& GetRobotQuantum();
    void AddRobotQuantumToPool(RobotQuantumEffect& marker);
    Sprite& GetRobotWeaponBlocker();
    void AddRobotWeaponBlockerToPool(Sprite& sprite);
    // It works in world points.
    LightningController& GetLightningController();
    void AddLightningToPool(LightningController& lightning);

    // Whether a value has a template: NONE, TOTAL and the three enhancers have none.
    static bool HasParticles(FX fx);
    // Particle effects. An instance is playing when it is handed out and is handed out again once it has played out;
    // only a dash trail stays with the node that adopts it. Null, with a warning, for a value without a template.
    Particles* GetFXObject(FX fx, bool isTileRoot = true);
    void ShowFX(FX fx, Vec2 targetPos, float delay = 0, bool isTileRoot = true);
    void ShowFX(FX fx, Vec2 fromPos, Vec2 targetPos, float moveDuration, float delay, bool isTileRoot);

    // The camera.
    void ShakeCamera(float offset = 90, int vibrato = 105, float duration = 0.22f);
    void ShakeCameraDelayed(float offset, int vibrato, float duration, float delay);
    // Throws the camera against the step (moveX, moveY); `multiplier` and `kill` make it stronger and longer.
    void PunchCamera(int moveX, int moveY, int multiplier, int kill);

    // Named sprites. The caller places one, then gives it back or hands it to an animation that does.
    Sprite& GetWallPower() { return GetEffectSprite("eft_border_x2"); }
    Sprite& GetTileTransformFlash() { return GetEffectSprite("eft_tile_flash"); }
    Sprite& GetPortalTransformFlash() { return GetEffectSprite("eft_potal_power"); }
    Sprite& GetTileJumpHitSprite() { return GetEffectSprite("eft_jump_fist"); }
    Sprite& GetMonsterBullet(bool isBig) {
        return GetEffectSprite(isBig ? "eft_robot_bullet_big" : "eft_robot_bullet");
    }
    Sprite& GetPowerBolt() { return GetEffectSprite("eft_alien_bullet"); }
    Sprite& GetBlade() { return GetEffectSprite("eft_alien_blade"); }
    Sprite& GetSpear() { return GetEffectSprite("eft_alien_spear"); }
    Sprite& GetRobotAimSprite() { return GetEffectSprite("eft_robot_aim"); }
    Sprite& GetSpiralSprite() { return GetEffectSprite("eft_robot_spiral"); }
    Sprite& GetSawSprite() { return GetEffectSprite("eft_alien_saw"); }
    Sprite& GetBullet(WEAPON_TYPE type);
    Sprite& GetTitaniumShield(bool isBoss) {
        return GetEffectSprite(isBoss ? "eft_titanium_shield_b" : "eft_titanium_shield");
    }
    Sprite& GetTrapperBall() { return GetEffectSprite("robot_trapper_ball"); }
    Sprite& GetDoubleBounce() { return GetEffectSprite("HL_pwr_bounce"); }
    Sprite& GetRobotField() { return GetEffectSprite("eft_robot_field"); }
    Sprite& GetFrozen(bool isBig) { return GetEffectSprite(isBig ? "eft_alien_frozen_boss" : "eft_alien_frozen"); }
    Sprite& GetAlienPowerAura() { return GetEffectSprite("eft_alien_aura"); }
    Sprite& GetAlienShellAura() { return GetEffectSprite("eft_shell_flash"); }
    Sprite& GetShock() { return GetEffectSprite("eft_robot_shock"); }
    Sprite& GetFistSprite(DIRECTION dir);
    Sprite& GetMorphSprite() { return GetAnimatedSprite("morphling"); }
    Sprite& GetCoinFlip() { return GetAnimatedSprite("coin_flip"); }
    Sprite& GetTrapperShock() { return GetAnimatedSprite("monster_power_trapper_shock_2"); }
    Sprite& GetTowerLaser() { return GetSlicedEffectSprite("eft_robot_laser"); }
    Sprite& GetMimicFlash() { return GetSlicedEffectSprite("eft_tile_mimic_01"); }

    // Fades of effect sprites. `destroy` gives the sprite back at the end; the forms without it always do.
    void FlashSprite(Sprite& sprite, float inDuration = 0.15f, float stayDuration = 0.35f, float outDuration = 0.5f);
    void FadeInOutSprite(Sprite& sprite, float duration, bool destroy);
    // Gives the sprite back whatever `destroy` says.
    void RotateFadeInOutSprite(Sprite& sprite, float duration, bool destroy);
    void FadeInSprite(Sprite& sprite, bool destroy, float delay, float duration);
    void FadeOutSprite(Sprite& sprite, bool destroy, float delay, float duration);
    void MoveToAndFadeOut(Sprite& sprite, Vec2 targetPos);

    // Animations of the caller's own nodes.
    static Tween FlashToColor(Visual& sprite, Color toColor);
    static void FadeToColor(Visual& sprite, Color color);
    static void FadeToColor(Visual& sprite, int r, int g, int b);
    static Tween WobbleSprite(Visual& sprite);
    // For the HUD's icons, which rest at y 1.7.
    static void JumpSprite(Node& sprite);
    static Tween ShowIdleEffect(Node& node);
    static Tween ShakeUnitSprite(TileUnit& unit);
    // Gives the tween of the landing.
    static Tween JumpTileToTarget(Tile& tile, Vec2i targetGrid, float duration);

    // Changes on the board.
    void ShowMorphEffect(Vec2 pos, float duration);
    void ShowMimicFlashEffect(Vec2 tilePos, const Tile& copyTile, DIRECTION dir, float duration);
    void ShowObstacleExplosion(const std::vector<Vec2i>& cells);

    // Floating labels.
    void ShowNumberLabel(Vec2 pos, const std::string& text, Color color, float duration, float delay);
    void ShowTextLabel(Vec2 pos, const std::string& text, Color color, float duration, float delay);
    void ShowDamageLabel(Vec2 pos, const std::string& prefix, int damage, Color color);
    void ShowResistLabel(Vec2 pos, float delay = 0);
    void ShowFailLabel(Vec2 pos, float delay = 0);
    void ShowMissLabel(Vec2 pos, float delay = 0);
    void ShowCriticalLabel(Vec2 pos, float delay = 0);

    // `tag` is the colour of small and big sparks, or the type of supreme ones.
    void FlyCollectibleToUI(Vec2 startPos, Vec2 targetPos, COLLECTIBLE_TYPE type, int tag, int count,
                            float minRadius = 80, float maxRadius = 150);

    // Attacks and powers.
    void ShootMonsterBullet(Vec2 from, Vec2 targetPos, float duration, bool isBigBullet);
    void ShootPowerBolt(Vec2 from, Vec2 targetPos, float duration);
    void ShootMonsterPower(Vec2 from, Vec2 targetPos, float duration, MONSTER_POWER_SHOOT_TYPE eftType);
    // One bullet after the other, each from the last target to the next, in `duration` seconds each.
    void ShootWeaponBullet(WEAPON_TYPE type, Vec2 firstPos, const std::vector<Vec2>& targetList, float duration);
    void ShootWeaponBullet(WEAPON_TYPE type, Vec2 firstPos, Vec2 target, float duration);
    void ShootTowerLaser(Vec2 fromPos, int steps, DIRECTION dir, float chargeDuration, float shootDuration);
    // The sizes are the reach in cells to each side of `facing`.
    void ShootDoubleBlades(Vec2 fromPos, DIRECTION facing, int leftSize, int rightSize, float duration);
    void ShootSpears(Vec2 fromPos, float duration);
    void LaunchAlienSaw(Vec2 targetPos, float duration);
    void LaunchRobotAim(Vec2 targetPos, float duration);
    void RotateInOutSprite(Vec2 targetPos, float duration);
    void DropStunnerObject(float fromPosY, Vec2 targetPos, float duration);
    void ShootHealingWave(Vec2 fromPos, Vec2 targetPos, float duration);

private:
    Sprite& TakeSprite(NodePool<Sprite>& pool, std::string_view name);
    Sprite& GetAnimatedSprite(std::string_view clip);
    void ReturnAfter(const Tween& last, Sprite& sprite);
    Particles& NextParticles(FX fx);
    void MoveCamera(const std::function<Tween(Node& camera)>& start);

    void FloatLabel(NodePool<Label>& pool, Vec2 pos, const std::string& text, Color color, float duration, float delay);
    void ShowWordLabel(Vec2 pos, const char* key, Color color, float delay);
    Sprite& GetCollectibleSprite(COLLECTIBLE_TYPE type, int tag);
    void FlySpriteToUI(Vec2 startPos, Vec2 targetPos, Sprite& sprite, COLLECTIBLE_TYPE type, float minRadius,
                       float maxRadius);
    void EndActionAfter(const Tween& last, Sprite& sprite);
    void AnimateBlade(Sprite& blade, float targetScale, float duration);

    Node* m_tileRoot = this;
    Node* m_effectRoot = nullptr;
    NodePool<Sprite> m_effectPool;
    NodePool<Sprite> m_effectGamePool;
    NodePool<Sprite> m_slicedEffectPool;
    NodePool<Label> m_numberLabelPool;
    NodePool<Label> m_textLabelPool;
    NodePool<Dagger> m_daggerPool;
    NodePool<RobotQuantumEffect> m_robotQuantumPool;
    NodePool<Sprite> m_robotWeaponBlockerPool;
    NodePool<LightningController> m_lightningPool;
    Sprite* m_effectAlienPower = nullptr;
    std::map<FX, std::vector<Handle<Particles>>> m_particles;
    int m_runningActions = 0;
    Tween m_shakeTweener;
};

}  // namespace mv
