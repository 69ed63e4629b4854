// Shorthands for what the board lets the player see and hear.
#pragma once

#include "foundation/AudioManager.h"
#include "game/effects/EffectManager.h"

namespace mv {

inline EffectManager& Effects() { return EffectManager::Instance(); }

// One of a sound's numbered takes.
inline void PlayAnyTake(Audio first, int takes) { PlaySound(AudioManager::GetAudioVariation(first, takes)); }

inline Sprite& PlacedAt(Sprite& effect, Vec2 position) {
    effect.SetPosition(position);
    return effect;
}

}  // namespace mv
