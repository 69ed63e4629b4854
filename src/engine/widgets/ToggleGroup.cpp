/*
 * Gathers the button children as numbered options, selects one when it is clicked, and shows the
 * matching marks on all of them.
 */
#include "engine/widgets/ToggleGroup.h"

namespace mv {

MV_NODE_TYPE(ToggleGroup);

void ToggleGroup::Configure(const Props& props) { m_selected = props.Int("selected", m_selected); }

void ToggleGroup::OnCreate() {
    for (int i = 0; i < ChildCount(); ++i) {
        auto* option = dynamic_cast<Button*>(&ChildAt(i));
        if (!option) continue;
        // The index counts options, not children: after a picture, the first button is still 0.
        option->Clicked.Subscribe(this, [this, index = static_cast<int>(m_options.size())] { Select(index); });
        m_options.push_back(option);
    }
    ShowSelection();
}

void ToggleGroup::Select(int index) {
    // Selecting the current option again raises nothing.
    if (std::exchange(m_selected, index) == index) return;
    ShowSelection();
    Changed.Raise(index);
}

void ToggleGroup::ShowSelection() const {
    for (int i = 0; i < m_options.size(); ++i) {
        if (Node* on = m_options[i]->FindChild("On")) on->SetActive(i == m_selected);
        if (Node* off = m_options[i]->FindChild("Off")) off->SetActive(i != m_selected);
    }
}

}  // namespace mv
