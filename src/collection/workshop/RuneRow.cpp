/*
 * Fills three panels with runes, reports which one is clicked and animates their entrance. Offers
 * are first laid out as a card's slots, so both kinds of content take the same path through
 * SetRunes, which also clears the marker. The panels are looked up in OnCreate, which has to run
 * before anything else here.
 */
#include "collection/workshop/RuneRow.h"

#include "collection/cards/RuneContentUI.h"
#include "foundation/AudioManager.h"

namespace mv {
namespace {

constexpr float SLIDE_DISTANCE = 40;
constexpr float SLIDE_DURATION = 0.3f;
constexpr float SLIDE_STAGGER = 0.15f;

}  // namespace

MV_NODE_TYPE(RuneRow);

void RuneRow::OnCreate() {
    m_panels = NumberedChildren<Button>("Panel");
    // The checked at() throws here if the layout has too few panels, so the later loops can index
    // without a check.
    for (int i = 0; i < PANEL_COUNT; ++i) {
        BindButton(*m_panels.at(i), [this, i] {
            if (Content(i).Rune()) Picked.Raise(i);
        });
    }
}

RuneContentUI& RuneRow::Content(int index) const { return m_panels.at(index)->Child<RuneContentUI>("Content"); }

void RuneRow::SetRunes(const PowerCardData::RuneSlots& runes, const PowerCardData& card) {
    for (int i = 0; i < PANEL_COUNT; ++i) {
        Content(i).SetRuneData(runes[i], card);
        Content(i).ResetRuneIcon();
        m_panels[i]->Child("Empty").SetActive(!runes[i]);
    }
    Mark(std::nullopt);
}

void RuneRow::SetOffers(const std::vector<RuneData>& offers, const PowerCardData& card) {
    // Slots past the last offer stay empty, and offers past the last slot are dropped: two offers
    // leave the third panel showing "Empty".
    PowerCardData::RuneSlots runes;
    std::copy_n(offers.begin(), std::min(offers.size(), runes.size()), runes.begin());
    SetRunes(runes, card);
}

void RuneRow::Mark(std::optional<int> index) {
    // An empty optional equals no index, so std::nullopt hides every marker.
    for (int i = 0; i < PANEL_COUNT; ++i) m_panels[i]->Child("Marker").SetActive(index == i);
}

void RuneRow::SlideIn() {
    for (int i = 0; i < PANEL_COUNT; ++i) {
        Button& panel = *m_panels[i];
        const float delay = SLIDE_STAGGER * static_cast<float>(i);
        // A slide still running is finished first, or it would go on writing over the start values
        // set below.
        Tweens::Complete(panel);
        panel.SetOpacity(0);
        panel.SetY(-SLIDE_DISTANCE);
        // The delays are 0, 0.15 and 0.3 seconds, so the last panel settles after 0.6 seconds.
        Tweens::FadeTree(panel, 1, SLIDE_DURATION).SetDelay(delay);
        Tweens::MoveY(panel, 0, SLIDE_DURATION).SetDelay(delay).OnStart([] { PlaySound(Audio::UI_RUNE_CONTENT_SHOW); });
    }
}

}  // namespace mv
