// Keeps a menu element (its parent) grey, or hidden, until the player has finished the tutorial that opens its feature,
// and restores it the moment that tutorial is done, so an element never looks shut while its feature is open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace mv {

class Visual;

// Layout keys: "m_matchKey", the tutorial; "m_isHide", hide the element rather than grey it.
class TutorialUnlock : public Node {
public:
    static constexpr Color LOCKED_TINT{0.5f, 0.5f, 0.5f, 1};

    bool IsLocked() const { return m_isLocked; }

protected:
    void Configure(const Props& props) override;
    void OnStart() override;

private:
    void Lock();
    void Unlock();

    std::string m_matchKey;
    bool m_isHide = false;
    bool m_isLocked = false;
    // The colours that the grey replaced.
    std::vector<std::pair<Visual*, Color>> m_ownColors;
};

}  // namespace mv
