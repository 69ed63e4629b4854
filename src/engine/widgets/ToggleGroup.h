// Tabs and radio buttons. Its direct button children are the options; each shows its child "On" or "Off", if it has
// one.
#pragma once

#include "engine/widgets/Button.h"

namespace mv {

class ToggleGroup : public Node {
public:
    // Raised only on a change, also one made in code while hidden.
    Event<int> Changed;

    int Selected() const { return m_selected; }
    // -1 selects none.
    void Select(int index);
    const std::vector<Button*>& Options() const { return m_options; }

protected:
    void Configure(const Props& props) override;
    void OnCreate() override;

private:
    void ShowSelection() const;

    std::vector<Button*> m_options;
    int m_selected = 0;
};

}  // namespace mv
