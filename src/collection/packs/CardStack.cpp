/*
 * Deals a list of cards in batches no larger than the number of card widgets. SetCards sorts the
 * cards and loads the first batch out of view, SlideIn brings it on and raises the front card, and
 * each tap sends that card up and raises the next. m_currentIndex counts within the present batch
 * only, and m_cards keeps that batch at its front until its last card is tapped. The tap area goes
 * off at a tap and comes back when the next rise ends, so a tap cannot interrupt a rise.
 */
#include "collection/packs/CardStack.h"

#include "collection/cards/PowerCardDetail.h"
#include "engine/particles/Particles.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "ui/effects/HoverEffect.h"
#include "ui/effects/LockParentAxis.h"

namespace mv {
namespace {

constexpr float CARD_Y_GAP = -18;
constexpr float WAITING_SCALE = 0.95f;
constexpr float FRONT_SCALE = 1.04f;
constexpr float RISE = 50;
constexpr float RISE_DURATION = 0.4f;
constexpr float SHADOW_OFFSET = -30;
// Clear of the top edge of the tallest screen, with the card's shadow and glow, so that no sliver of a dismissed card
// stays in sight while the rest of the batch is read.
constexpr float DISMISSED_Y = 1200;
constexpr float DISMISS_DURATION = 0.3f;
constexpr float NEXT_BATCH_DURATION = 0.4f;
constexpr float BURST_SCALE = 1.5f;
constexpr float BURST_DURATION = 0.1f;

}  // namespace

MV_NODE_TYPE(LegendaryCardParticle);
MV_NODE_TYPE(CardStack);

// The burst starts at size 0, swells to BURST_SCALE in BURST_DURATION and takes twice as long to
// settle at 1.
void LegendaryCardParticle::ShowEffect(bool isLegendary) {
    Child<Particles>("Embers").Play();
    if (!isLegendary) return;
    auto& burst = Child<Particles>("Burst");
    burst.SetContentScale(0);
    Tweens::Sequence(burst)
        .Append(Tweens::ScaleContent(burst, BURST_SCALE, BURST_DURATION))
        .Append(Tweens::ScaleContent(burst, 1, 2 * BURST_DURATION));
    burst.Play();
    PlaySound(Audio::CARD_LEGENDARY_REVEAL);
}

// Runs for each dismissed card whatever its rarity, so also on particles that were never started.
void LegendaryCardParticle::StopEffect() {
    for (Particles* particles : FindAll<Particles>()) particles->Stop();
}

void CardStack::OnCreate() {
    m_cardRoot = &Child("CardRoot");
    m_holders = NumberedChildren<HoverEffect>("Holder");
    // Orders fall along the stack: five holders get 5, 4, 3, 2, 1, so the card dealt first has the
    // highest.
    for (std::size_t i = 0; i < m_holders.size(); ++i) m_holders[i]->SetOrder(static_cast<int>(m_holders.size() - i));
    auto& touchArea = Child<Button>("NextCard");
    touchArea.Clicked.Subscribe(this, &CardStack::NextCardClicked);
    m_touchArea = &touchArea;
}

void CardStack::SetCards(PowerCardList cards) {
    m_cards = std::move(cards);
    // The sort is stable, so cards of equal rarity keep the order in which they were handed in.
    std::ranges::stable_sort(m_cards, PowerCardData::SortByRarity(/*ascending=*/true));
    LoadBatch();
}

int CardStack::BatchSize() const { return static_cast<int>(std::min(m_cards.size(), m_holders.size())); }

// Also runs when no cards are left: BatchSize is then 0 and the loop only hides the holders.
void CardStack::LoadBatch() {
    m_currentIndex = 0;
    m_cardRoot->SetActive(false);
    // SlideIn leaves the root at x 0, so without this reset a second batch would have no way to
    // travel.
    m_cardRoot->SetPosition(m_cardRoot->Layout().Vector("pos"));
    for (int i = 0; i < std::ssize(m_holders); ++i) {
        HoverEffect& holder = *m_holders[i];
        holder.SetActive(i < BatchSize());
        if (!holder.IsActive()) continue;
        // The holders are reused, so everything that a rise and a dismissal changed is put back
        // here, from position and scale to the shadow's offset.
        holder.SetPosition({0, CARD_Y_GAP * static_cast<float>(i)});
        holder.SetScale(WAITING_SCALE);
        holder.SetRotation(0);
        holder.Child<PowerCardDetail>("Card").SetDetails(m_cards[i]);
        holder.Child("Shadow").SetPosition({0, 0});
        const bool isLegendary = m_cards[i]->m_rarity == POWER_CARD_RARITY::LEGENDARY;
        holder.Child<Sprite>("Shadow/Picture").SetSprite(isLegendary ? "card_legen_shadow" : "card_shadow");
    }
}

void CardStack::SlideIn(float delay, float duration) {
    m_cardRoot->SetActive(true);
    Tweens::MoveX(*m_cardRoot, 0, duration).SetDelay(delay).OnComplete([this] { RaiseFrontCard(); });
}

// Needs m_currentIndex to be below BatchSize, because the card list is indexed without a bounds
// check.
void CardStack::RaiseFrontCard() {
    HoverEffect& front = *m_holders.at(m_currentIndex);
    Tweens::MoveY(front, RISE, RISE_DURATION).SetRelative().OnComplete([this, &front] {
        front.PlayEffect(1.5f, 4.5f, 1.5f, 10, 30, 0.25f);
        m_touchArea->SetActive(true);
        CardRevealed.Raise();
    });
    Tweens::Scale(front, FRONT_SCALE, RISE_DURATION);
    auto& shadow = front.Child<LockParentAxis>("Shadow");
    Tweens::MoveY(shadow, SHADOW_OFFSET, RISE_DURATION);
    shadow.Lock();

    const POWER_CARD_RARITY rarity = m_cards[m_currentIndex]->m_rarity;
    // The comparison relies on the rarities being declared in rising order.
    if (rarity >= POWER_CARD_RARITY::EPIC) {
        front.Child<LegendaryCardParticle>("Effect").ShowEffect(rarity == POWER_CARD_RARITY::LEGENDARY);
    }
    // Each waiting card climbs one gap per rise, so it stands at 0 when its turn comes. Holder 2
    // starts at -36, goes to -18 and then 0 during the first two rises, and its own rise takes it
    // to 50.
    for (int i = m_currentIndex + 1; i < BatchSize(); ++i) {
        Tweens::MoveY(*m_holders[i], -CARD_Y_GAP, RISE_DURATION).SetRelative();
    }
}

void CardStack::NextCardClicked() {
    m_touchArea->SetActive(false);
    // The index moves on here, so from this line m_currentIndex names the next card while front is
    // still the one that leaves.
    HoverEffect& front = *m_holders.at(m_currentIndex++);
    front.StopEffect();
    front.Child<LegendaryCardParticle>("Effect").StopEffect();
    front.Child<LockParentAxis>("Shadow").Unlock();
    const Tween leaving = Tweens::MoveY(front, DISMISSED_Y, DISMISS_DURATION);
    PlaySound(Audio::UI_CARD_DISMISS);

    // BatchSize is worked out from m_cards, so this test has to come before the erase below.
    if (m_currentIndex < BatchSize()) {
        RaiseFrontCard();
        return;
    }
    // With seven cards and five holders, the fifth tap erases five and leaves two for the next
    // batch.
    m_cards.erase(m_cards.begin(), m_cards.begin() + m_currentIndex);
    leaving.OnComplete([this] { OnBatchGone(); });
    // Raised at the tap itself, whereas Ended waits until the card has finished moving away.
    if (m_cards.empty()) LastCardDismissed.Raise();
}

// Waits for the leaving card because LoadBatch resets its holder, which would cut the exit short.
void CardStack::OnBatchGone() {
    LoadBatch();
    m_cards.empty() ? Ended.Raise() : SlideIn(0, NEXT_BATCH_DURATION);
}

}  // namespace mv
