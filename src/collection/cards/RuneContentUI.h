// One rune with its stat lines. A line that gives the card nothing is red.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/scene/Node.h"

namespace mv {

// Its layout is "collection/Cards#Rune", 150 by 230, without a background.
class RuneContentUI : public Node {
public:
    // Nothing is an empty slot.
    void SetRuneData(const std::optional<RuneData>& data, const PowerCardData& card);
    const std::optional<RuneData>& Rune() const { return m_runeData; }
    void ResetRuneIcon();
    void PlayRuneIconAnimation();

private:
    std::optional<RuneData> m_runeData;
};

}  // namespace mv
