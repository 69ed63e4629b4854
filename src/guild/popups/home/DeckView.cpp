// The guild popup's deck tab: the lent cards, and the inventory from which the player lends one.
#include <algorithm>

#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/inventory/InventoryPopups.h"
#include "data/cards/PowerCardData.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Scenes.h"
#include "guild/popups/home/PopupGuildUI.h"
#include "guild/widgets/GuildRows.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PooledList.h"

namespace mv {
namespace {

// The layout decides whether the preview offers to lend the card or just to close. Cards opened
// from the deck slots always get the plain one.
PopupPowerCardPreview& PreviewOf(PopupManager& popups, const PowerCardPtr& card, bool mayLend) {
    auto& preview = popups.GetPopup<PopupPowerCardPreview>(POPUP_TYPE::POWER_CARD_PREVIEW);
    preview.SetPowerCard(card, mayLend ? PopupPowerCardPreview::ASSIGN_LAYOUT : PopupPowerCardPreview::OK_LAYOUT);
    return preview;
}

}  // namespace

// The slot's card is read at the click, not here, because UpdateGuildDeck refills the slots later.
// A slot without a card ignores the click.
void PopupGuildUI::BindDeckView() {
    for (GuildDeckSlot* slot : NumberedChildren<GuildDeckSlot>("DeckSlot")) {
        slot->TouchArea().Clicked.Subscribe(this, [this, slot] {
            if (slot->CardData()) m_manager->ShowPopup(PreviewOf(*m_manager, slot->CardData(), /*mayLend=*/false));
        });
    }
    m_cardList = &Child<PooledList>("CardList");
    // This runs once for a row, while the list may give that row other cards later. The handlers
    // therefore keep the row and ask for its card when clicked.
    m_cardList->RowCreated.Subscribe(this, [this](Node& row) {
        auto& card = dynamic_cast<PowerCard&>(row);
        auto& frame = card.Child<Button>("Frame");
        frame.SetTouchable(true);
        frame.Pressed.Subscribe(this, [&card] { Tweens::Scale(card, 0.95f, 0.05f).SetEase(Ease::Linear); });
        frame.Lifted.Subscribe(this, [&card] { Tweens::Scale(card, 1.f, 0.05f).SetEase(Ease::Linear); });
        frame.Clicked.Subscribe(this, [this, &card] { OnMyCardClicked(card.Data()); });
    });
}

void PopupGuildUI::ShowDeckView() {
    Child("DeckView").SetActive(true);
    m_cardList->SetValue(0);
    // The callback holds its own copy of the card list, so an index stays in range even if
    // m_cardDataList is replaced while the rows are still being filled.
    m_cardList->SetEntries<PowerCard>(static_cast<int>(m_cardDataList.size()),
                                      [this, cards = m_cardDataList](PowerCard& card, int index) {
                                          card.SetPowerCardData(cards[index]);
                                          card.SetCardState(CARD_STATE::VIEWED);
                                          // Each filled card adds the pages that it draws from,
                                          // which is the list that ReleaseCardPictures works
                                          // through.
                                          card.Walk([this](const Node& node) { node.ListPages(m_cardPages); });
                                      });
    Start(BehindBusy(Guilds().QueryGuildSpecialMembers()));
}

// Off the screen by now, the deck's cards stop drawing, so that the pages that only they drew go.
void PopupGuildUI::ReleaseCardPictures() {
    Child("DeckView").SetActive(false);
    // The exchange leaves m_cardPages empty, so the next showing collects afresh and no page is
    // handed over twice.
    Pictures::Release(Scenes::Root(), std::exchange(m_cardPages, {}));
}

// Lenders whose record is not there are left out, except at the front, where a null keeps the
// leader's place. With ids A, B, C and only C known, the slots get null, C, and then nulls.
void PopupGuildUI::UpdateGuildDeck() {
    const GuildManager& guilds = Guilds();
    if (!guilds.Guild()) return;
    parse::ObjectList lenders;
    for (const std::string& id : GuildUtils::GetSpecialMemberIdList(*guilds.Guild())) {
        const parse::ObjectPtr user = guilds.GetGuildSpecialUser(id);
        // The first slot is the leader's in any case.
        if (user || lenders.empty()) lenders.push_back(user);
    }
    const auto slots = NumberedChildren<GuildDeckSlot>("DeckSlot");
    // This fits the list to the slots: surplus lenders are cut, and missing ones become null,
    // which clears what a slot held before.
    lenders.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i]->SetUserData(lenders[i]);
}

// Plain members get the preview without the lending button, so no answer is subscribed to. For the
// others, cards are matched by collected index, not by pointer, as the lent card may be a separate
// object.
void PopupGuildUI::OnMyCardClicked(const PowerCardPtr& card) {
    const bool mayLend = Guilds().GetUserRole() != GUILD_ROLE::MEMBER;
    PopupPowerCardPreview& preview = PreviewOf(*m_manager, card, mayLend);
    if (mayLend) {
        const PowerCardPtr lent = Guilds().GetUserAssignedCard();
        preview.SetIsAssigned(lent && lent->m_collectedIndex == card->m_collectedIndex);
        // The handler is bound to this one card, so it goes after the first answer, yes or no.
        // Left in place, it would lend this card again on a later answer.
        preview.PopupUIButtonCallback.Subscribe(this, [this, card](PopupUIBase& popup, bool yes) {
            if (yes) Start(AssignGuildCard(card, &popup));
            popup.PopupUIButtonCallback.Unsubscribe(this);
        });
    }
    m_manager->ShowPopup(preview);
}

// The card is taken by value because the routine outlives the click. The preview stays open until
// the answer is in and closes on success and failure alike; the deck is queried again only after a
// success.
Routine PopupGuildUI::AssignGuildCard(PowerCardPtr card, PopupUIBase* preview) {
    const auto result = std::make_shared<ParseGuildResult>();
    co_await BehindBusy(Guilds().AssignGuildCard(result, ParseManager::Instance().GetUserId(), card));
    preview->Close();
    if (result->Success) {
        co_await BehindBusy(Guilds().QueryGuildSpecialMembers());
    } else {
        ShowFailure(*result);
    }
}

// Every role lends a card, so that one is ready on a promotion: the same as before in its present state, or the best.
void PopupGuildUI::UpdateAssignedGuildCardAvailability() {
    GuildManager& guilds = Guilds();
    // The check for an empty list also guards front() below. That fallback is the best card only
    // as long as m_cardDataList is sorted best first. Nothing reads the result, so a failure here
    // is not shown to the player.
    if (!guilds.Guild() || m_cardDataList.empty()) return;
    const auto lent = std::ranges::find_if(
        m_cardDataList, [&](const PowerCardPtr& card) { return guilds.IsUserAssignedGuildCard(card); });
    // It follows up whatever changed the cards since they were last lent.
    Start(guilds.AssignGuildCard(std::make_shared<ParseGuildResult>(), ParseManager::Instance().GetUserId(),
                                 lent != m_cardDataList.end() ? *lent : m_cardDataList.front(),
                                 parse::Effect::FollowsUp));
}

}  // namespace mv
