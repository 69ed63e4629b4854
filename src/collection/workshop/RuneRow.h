// Three rune panels side by side: a card's slots, or the runes on offer.
#pragma once

#include "data/cards/PowerCardData.h"
#include "ui/UIBase.h"

namespace mv {

class RuneContentUI;

// Its layout is "collection/Workshop#RuneRow".
class RuneRow : public UIBase {
public:
    static constexpr int PANEL_COUNT = 3;

    // Carries the panel's index. An empty panel cannot be picked.
    Event<int> Picked;

    void SetRunes(const PowerCardData::RuneSlots& runes, const PowerCardData& card);
    void SetOffers(const std::vector<RuneData>& offers, const PowerCardData& card);
    RuneContentUI& Content(int index) const;
    // Frames one panel, or none.
    void Mark(std::optional<int> index);
    // The panels rise into view, one after the other.
    void SlideIn();

protected:
    void OnCreate() override;

private:
    std::vector<Button*> m_panels;
};

}  // namespace mv
