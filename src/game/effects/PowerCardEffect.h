// Reveals the card of the power that was just played, over a dimmed screen. Prefab "effects/PowerCardReveal".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace mv {

class Particles;
class Sprite;
class Texture;
enum class POWER_CARD_RARITY;

class PowerCardEffect : public Node {
public:
    // One entry for each slot in both lists; an empty slot has a negative power index.
    void InitPowerCardResources(const std::vector<int>& powerIndexes, const std::vector<POWER_CARD_RARITY>& rarities);
    // Gives the seconds that the reveal lasts: 0 for a slot without a card.
    float ShowEffect(int index);
    void HideEffect();
    // The pages of every card that it may reveal, so that the level holds them from its start.
    void ListPages(std::vector<const Texture*>& pages) const override;

protected:
    void OnCreate() override;

private:
    Sprite* m_card = nullptr;
    Sprite* m_overlay = nullptr;
    Particles* m_particle = nullptr;
    std::vector<std::string> m_sprites;
    float m_overlayOpacity = 1;
};

}  // namespace mv
