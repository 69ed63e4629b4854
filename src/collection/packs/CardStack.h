// The cards of an opened pack, shown one at a time: a tap sends the front card away and raises the next.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/scene/Node.h"

namespace mv {

class HoverEffect;

// The embers around an epic or legendary card, and the burst behind a legendary one.
class LegendaryCardParticle : public Node {
public:
    void ShowEffect(bool isLegendary);
    void StopEffect();
};

// It has five card widgets; more cards come in batches.
class CardStack : public Node {
public:
    // A card has become the front card.
    Event<> CardRevealed;
    Event<> LastCardDismissed;
    // The last card has left the screen.
    Event<> Ended;

    // The best come last. They wait beside the screen.
    void SetCards(PowerCardList cards);
    void SlideIn(float delay, float duration);

protected:
    void OnCreate() override;

private:
    void LoadBatch();
    int BatchSize() const;
    void RaiseFrontCard();
    void NextCardClicked();
    void OnBatchGone();

    Node* m_cardRoot = nullptr;
    Node* m_touchArea = nullptr;
    std::vector<HoverEffect*> m_holders;
    // Those of the present batch and of the batches to come.
    PowerCardList m_cards;
    int m_currentIndex = 0;
};

}  // namespace mv
