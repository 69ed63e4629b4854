/*
 * Sells card packs and stages their opening. A first tap selects a tile and a second one buys; the
 * purchase routines draw the cards, wait for them to be stored, and go on to OpenPack just when
 * that succeeded. The shop then slides away, the plate drops in, and the end of the plate's cards
 * brings the shop back. Cards already waiting in GameSession skip the shop, and afterwards the
 * scene is left. Tiles and pack data sit in two lists indexed by CARD_PLATE_TYPE, filled once in
 * OnCreate.
 */
#include "collection/packs/CardShopMenuController.h"

#include "account/FeatureHooks.h"
#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/enums/ItemEnums.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr float SLIDE_DURATION = 0.4f;
constexpr float TOP_BAR_AWAY_Y = 400;
constexpr float SHOP_AWAY_Y = -1200;
constexpr float DROP_HEIGHT = 1050;
constexpr float DROP_DURATION = 0.6f;

constexpr int TUTORIAL_POWER_INDEX = 2;
constexpr int TUTORIAL_WEAPON_DAMAGE = 5;

// True between two tutorial steps: buying cards is unlocked, but the free card has not been taken.
bool IsFreeCardDue() {
    const auto& player = ParseManager::Instance();
    return player.IsTutorialCompleted(Global::KEY_UNLOCK_BUY_CARD) &&
           !player.IsTutorialCompleted(Global::KEY_UNLOCK_FREE_CARD);
}

bool CostsSpirit(const CardPackData& pack) { return pack.m_currency == CARD_PACK_CURRENCY::SPIRIT; }

// No void cards until a first pack has been bought, and a legendary card in the first supreme pack.
PowerCardList DrawCards(const CardPackData& pack, CARD_PLATE_TYPE type) {
    constexpr int AS_THE_PACK_SAYS = -1;
    const auto& player = ParseManager::Instance();
    const bool isFirstPack = player.GetBuyCardPacksCount() == 0;
    const bool isFirstSupreme = type == CARD_PLATE_TYPE::SUPREME_PACK && player.GetBuyCardPacksCount(pack.m_id) == 0;
    return PowerCardFactory::CreateNewPowerCardsByPack(pack, isFirstPack ? 0 : AS_THE_PACK_SAYS,
                                                       isFirstSupreme ? 1 : AS_THE_PACK_SAYS);
}

void ReportPurchase(const std::string& packId) {
    auto& analytics = AnalyticManager::Instance();
    // Expects the purchase to be counted already, so 1 means that this was the first.
    if (ParseManager::Instance().GetBuyCardPacksCount() == 1) analytics.SendFirstTimeCardPackPurchased(packId);
    analytics.SendCardPackPurchased(packId);
}

void LeaveForMainMenu() { LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE); }

}  // namespace

MV_NODE_TYPE(CardShopMenuController);

void CardShopMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_tutorialMenuManager = &Child<TutorialMenuManager>("Tutorials");
    m_cardPlate = &Child<CardPlate>("Plate");
    m_shopItems = &Child("ShopItems");
    m_topBar = &Child("TopBar");

    m_cardPlate->CardPlatePrepareToRevealCallback.Subscribe(m_tutorialMenuManager,
                                                            &TutorialMenuManager::HideMenuTutorial);
    m_cardPlate->CardRevealedCallback.Subscribe(
        this, [this] { m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::CARD_REVEAL_MENU); });
    m_cardPlate->CardPlateEndedCallback.Subscribe(this, &CardShopMenuController::OnCardPlateEnded);
    BindButton("Back", LeaveForMainMenu);

    const auto ids = Layout().Texts("m_cardPackIdList");
    // Fills the tile and pack lists in enum order. SelectPack and UpdatePriceLabels index into
    // them, so they have to come after this loop. The layout must list an id for each type, or
    // at() throws.
    for (const CARD_PLATE_TYPE type : EnumValues<CARD_PLATE_TYPE>()) BindPack(type, ids.at(ToIndex(type)));
    SelectPack(std::nullopt);
    UpdatePriceLabels();
    Child("GuildChestHint").SetActive(FeatureHooks::Instance().HasGuild());
    m_tutorialMenuManager->InitTutorialMenuManager();
}

void CardShopMenuController::OnStart() {
    // Waiting cards mean that the scene was opened to reveal them and not to sell.
    if (GameSession::Instance().GetPowerCards().empty()) {
        Popups().InitPopupManager(SCENE_TYPE::CARD_MENU_SCENE);
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::CARD_MENU);
    } else {
        RevealPendingCards();
    }
    // The step that gives the first pack may have shown and been stored just now.
    UpdatePriceLabels();
}

bool CardShopMenuController::AndroidBackButtonClicked() {
    // The popups are asked first, even while a pack is being opened. Leaving is possible just
    // while the shop is open, and the key counts as handled either way.
    if (!BackKeyGoesToPopups() && m_isShopOpen) LeaveForMainMenu();
    return true;
}

void CardShopMenuController::BindPack(CARD_PLATE_TYPE type, const std::string& id) {
    Button& tile = BindButton(fmt::format("Pack{}", ToInt(type)), [this, type] { PackButtonClicked(type); });
    // The first pack, which the tutorial gives, is this one.
    if (type == CARD_PLATE_TYPE::SOCIAL_PACK) tile.SetTag("FreePack");
    const CardPackData* pack = Global::CardPackCollectionData->GetCardPackData(id);
    // The operators may have taken it out of the table.
    tile.SetActive(pack != nullptr);
    m_packTiles.push_back(&tile);
    // A missing pack still takes its place, with default data behind a hidden tile, so that the
    // list index keeps matching the type.
    m_cardPackList.push_back(pack != nullptr ? *pack : CardPackData());

    const int count = m_cardPackList.back().GetTotalCardsCount();
    tile.Child<Label>("PackName").SetText(Language::Get("ui_" + id));
    tile.Child<Label>("CardCount")
        .SetText(fmt::format("{} {}", count, Language::Get(count > 1 ? "ui_cards" : "ui_card")));
}

void CardShopMenuController::UpdatePriceLabels() {
    for (const CARD_PLATE_TYPE type : EnumValues<CARD_PLATE_TYPE>()) {
        Node& tile = *m_packTiles.at(ToIndex(type));
        const CardPackData& pack = m_cardPackList.at(ToIndex(type));
        // The price is hidden just on the social pack's tile, and just while the free card is due.
        const bool isFree = type == CARD_PLATE_TYPE::SOCIAL_PACK && IsFreeCardDue();
        auto& price = tile.Child<PriceLabel>("Price");
        price.SetPrice(CostsSpirit(pack) ? SHOP_ITEM_TYPE::SPIRIT : SHOP_ITEM_TYPE::GEM, pack.m_price);
        price.SetActive(!isFree);
        tile.Child("Free").SetActive(isFree);
    }
}

void CardShopMenuController::SelectPack(std::optional<CARD_PLATE_TYPE> selected) {
    m_selectedPack = selected;
    for (const CARD_PLATE_TYPE type : EnumValues<CARD_PLATE_TYPE>()) {
        Node& tile = *m_packTiles.at(ToIndex(type));
        // An empty selection equals no type, so passing nullopt switches every tile off.
        const bool isOn = selected == type;
        tile.Child<Sprite>("Face").SetSprite(isOn ? "ui_btn_b02" : "ui_btn_b01");
        // Icon numbers start at 1: type 0 uses "icon_cardpack_1", or "icon_cardpack_1_on" when
        // selected.
        tile.Child<Sprite>("PackIcon").SetSprite(fmt::format("icon_cardpack_{}{}", ToInt(type) + 1, isOn ? "_on" : ""));
        tile.Child("Buy").SetActive(isOn);
        tile.Child("Highlight").SetActive(isOn);
        tile.Child("Cost").SetActive(!isOn);
    }
}

void CardShopMenuController::PackButtonClicked(CARD_PLATE_TYPE type) {
    if (m_selectedPack != type) {
        SelectPack(type);
        // The tutorial's pack is opened by a second tap, which it shows too.
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::CARD_MENU);
    } else if (IsFreeCardDue()) {
        Start(BuyTutorialCard());
    } else if (CanBuy(m_cardPackList.at(ToIndex(type)))) {
        Start(BuyCardPack(type));
    }
}

// If not, the player is told why.
bool CardShopMenuController::CanBuy(const CardPackData& pack) const {
    // Room comes before money, so a player with a full inventory isn't sent to the gem shop first.
    if (UserPlayer::Instance().IsInventoryExceedsLimit()) {
        Popups().ShowPopup(POPUP_TYPE::INVENTORY_FULL);
        return false;
    }
    if (!CostsSpirit(pack)) return Popups().CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, pack.m_price);
    if (ParseManager::Instance().GetSpirit() >= pack.m_price) return true;
    Popups().ShowMessage("msg_no_spirits");
    return false;
}

Routine CardShopMenuController::BuyCardPack(CARD_PLATE_TYPE type) {
    // Lives as long as the routine, so it also covers the wait for the save.
    const BusyScope busy;
    auto& player = ParseManager::Instance();
    // The reference is used again after the wait, which holds because the list isn't changed after
    // OnCreate.
    const CardPackData& pack = m_cardPackList.at(ToIndex(type));
    // Drawn before the count below goes up, because DrawCards looks for counts of 0.
    const PowerCardList cards = DrawCards(pack, type);
    // The social pack is left out of the counts, so buying it doesn't use up the first-pack rules
    // or the report of a first purchase.
    const bool isCounted = type != CARD_PLATE_TYPE::SOCIAL_PACK;
    if (isCounted) player.SetBuyCardPacksCount(pack.m_id, 1, /*relative=*/true);
    // One point for each card drawn, or 0 without a guild, which also keeps the plate's points
    // label hidden.
    const int guildChestPoints = FeatureHooks::Instance().HasGuild() ? static_cast<int>(cards.size()) : 0;
    if (guildChestPoints > 0) player.AddGuildChestPoints(guildChestPoints);

    const auto saved = std::make_shared<ParseResult>();
    co_await player.GainPowerCards(cards, pack.m_price, CostsSpirit(pack), saved);
    // Without a successful save no plate opens and no purchase is reported.
    if (!saved->Success) co_return;

    OpenPack(type, cards, guildChestPoints);
    if (isCounted) ReportPurchase(pack.m_id);
}

Routine CardShopMenuController::BuyTutorialCard() {
    const BusyScope busy;
    auto& player = ParseManager::Instance();
    // The card is fixed, not drawn: common, yellow, without a chance of void, and with its weapon
    // damage set to 5.
    const PowerCardList cards{PowerCardFactory::CreateNewPowerCardData(
        POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::YELLOW, TUTORIAL_POWER_INDEX, /*voidChance=*/0)};
    PowerCardFactory::SetPowerCardStatData(*cards.front(), 0, CARD_STAT_TYPE::WEAPON_DAMAGE, TUTORIAL_WEAPON_DAMAGE);
    // Marked as done before the save. From here on IsFreeCardDue is false, so the tile shows its
    // price when the shop returns.
    player.AddCompletedTutorial(Global::KEY_UNLOCK_FREE_CARD);

    const auto saved = std::make_shared<ParseResult>();
    co_await player.GainPowerCards(cards, 0, /*isSpirit=*/false, saved);
    if (!saved->Success) co_return;
    m_tutorialMenuManager->HideMenuTutorial();
    OpenPack(CARD_PLATE_TYPE::SOCIAL_PACK, cards, 0);
}

void CardShopMenuController::RevealPendingCards() {
    auto& session = GameSession::Instance();
    // Stays set, so OnCardPlateEnded leaves the scene and doesn't bring the shop back.
    m_openCardOnly = true;
    m_isShopOpen = false;
    m_unloadSelf = session.IsSelfUnload();
    m_cardPlate->PrepareCardPlate(session.GetPowerCards(), 0);
    m_cardPlate->SetPlateType(static_cast<int>(session.GetPowerCards().size()), session.IsGoldPack());
    // Cleared once the plate has its cards, count and gold flag; left in place, they would be
    // revealed again the next time this scene starts.
    session.ClearCards();
    session.SetIsGoldPack(false);
    DropPlate();
}

void CardShopMenuController::OpenPack(CARD_PLATE_TYPE type, PowerCardList cards, int guildChestPoints) {
    m_isShopOpen = false;
    m_cardPlate->PrepareCardPlate(std::move(cards), guildChestPoints);
    m_cardPlate->SetPlateType(type, /*isLegendary=*/false);
    // Deselected now, so the shop comes back without a highlighted tile.
    SelectPack(std::nullopt);
    Tweens::MoveY(*m_topBar, TOP_BAR_AWAY_Y, SLIDE_DURATION);
    // Both slides take equally long, and just this one carries the callback, so the plate drops
    // once.
    Tweens::MoveY(*m_shopItems, SHOP_AWAY_Y, SLIDE_DURATION).OnComplete([this] { DropPlate(); });
}

void CardShopMenuController::DropPlate() {
    m_topBar->SetActive(false);
    m_shopItems->SetActive(false);
    m_cardPlate->SetActive(true);
    // Not touchable until it has landed, because a drag during the fall would move parts of a
    // plate still in motion.
    m_cardPlate->SetEnabled(false);
    m_cardPlate->SetY(DROP_HEIGHT);
    Tweens::MoveY(*m_cardPlate, 0, DROP_DURATION).SetEase(Ease::OutBounce).OnComplete([this] {
        m_cardPlate->SetEnabled(true);
        m_cardPlate->ShowTrackLights();
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::CARD_PLATE_MENU);
    });
    // It lands, and bounces once.
    After(0.4f * DROP_DURATION, [] { PlaySound(Audio::CARDPLATE_DROP); });
    After(0.5f * DROP_DURATION, [] { PlaySound(Audio::CARDPLATE_DROP, 0.4f); });
}

void CardShopMenuController::OnCardPlateEnded() {
    // A scene opened just for waiting cards ends here: it either unloads itself or goes to the
    // main menu.
    if (m_openCardOnly) {
        m_unloadSelf ? LoadingManager::Instance().UnloadCardMenuScene() : LeaveForMainMenu();
        return;
    }
    ShowShopItems();
    // Closes the parts and brings the halves back, ready for the next purchase.
    m_cardPlate->Reset();
    m_cardPlate->SetActive(false);
    m_tutorialMenuManager->HideMenuTutorial();
}

void CardShopMenuController::ShowShopItems() {
    UpdatePriceLabels();
    for (Node* part : {m_topBar, m_shopItems}) {
        part->SetActive(true);
        // The shop counts as open when a slide has finished, so until then the back key doesn't
        // leave the scene.
        Tweens::MoveY(*part, 0, SLIDE_DURATION).OnComplete([this] { m_isShopOpen = true; });
    }
}

}  // namespace mv
