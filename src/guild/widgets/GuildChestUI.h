// The guild's weekly chest with its name and level, and the box that lists what a level of it holds.
#pragma once

#include "engine/scene/Node.h"
#include "guild/service/GuildTypes.h"

namespace mv {

class Sprite;

// Its layout is "guild/Pieces#Chest".
class GuildChestUI : public Node {
public:
    void SetChestUI(GUILD_CHEST_TYPE chestType, GuildChestProgress progress);
    int ChestLevel() const { return m_chestLevel; }
    void PlayOpenChestAnimation();
    // Shuts it again.
    void ResetChest();

protected:
    void OnCreate() override;

private:
    Sprite* m_capSprite = nullptr;
    Sprite* m_glowSprite = nullptr;
    Vec2 m_defaultCapPos{0, 0};
    int m_chestLevel = 1;
};

// Its layout is "guild/Pieces#ChestRewards".
class GuildChestRewardContentUI : public Node {
public:
    void SetChestRewardContent(const GuildChestReward& reward);
};

}  // namespace mv
