// One row of the missions popup. The popup binds its button "Claim".
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace mv {

class AchievementBase;
class Sprite;

class AchievementContentUI : public Node {
public:
    void SetContentUIObject(std::shared_ptr<AchievementBase> mission);
    const std::shared_ptr<AchievementBase>& AchievementData() const { return m_data; }
    // The star of the tier just passed; null for a goal without tiers.
    const Node* CurrentStar() const;

protected:
    void OnCreate() override;

private:
    void UpdateTiers();
    void UpdateClaimButton();

    std::vector<Sprite*> m_starIcons;
    std::shared_ptr<AchievementBase> m_data;
};

}  // namespace mv
