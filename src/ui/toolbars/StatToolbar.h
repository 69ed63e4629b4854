// Lists the seven stats of the player's alien.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Label;
enum class CARD_STAT_TYPE;

// Its layout is "ui/Toolbars#Stats". A label rests at y 0.
class StatToolbar : public Node {
public:
    void UpdateStatToolbar();
    // The percent types have no label.
    void SetStatLabelPosition(CARD_STAT_TYPE type, float posY);
    void SetStatLabelsPosition(float posY);

protected:
    void OnCreate() override;

private:
    // By `CARD_STAT_TYPE`.
    std::vector<Label*> m_labels;
};

}  // namespace mv
