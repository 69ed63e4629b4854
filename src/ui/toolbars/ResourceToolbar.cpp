/*
 * Shows the player's balances in up to four bars, of which the view flags choose the visible ones.
 * The BARS table ties each child of the layout to its flag and currency, and both update methods
 * walk through it. OnCreate picks the first view from the scene named in the layout, and a later
 * SetResourceView can replace it.
 */
#include "ui/toolbars/ResourceToolbar.h"

#include <array>

#include "backend/ParseManager.h"
#include "foundation/Enum.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

constexpr float BAR_GAP = 200;

struct Bar {
    const char* name;
    RESOURCE_VIEW flag;
    SHOP_ITEM_TYPE currency;
};

// The names must match children in the layout. The order here is also the order on screen, from
// the first bar to the last.
constexpr std::array BARS{Bar{"Gold", RESOURCE_VIEW::GOLD, SHOP_ITEM_TYPE::GOLD},
                          Bar{"Gems", RESOURCE_VIEW::GEM, SHOP_ITEM_TYPE::GEM},
                          Bar{"Spirit", RESOURCE_VIEW::SPIRIT, SHOP_ITEM_TYPE::SPIRIT},
                          Bar{"GuildCoins", RESOURCE_VIEW::GUILD_COIN, SHOP_ITEM_TYPE::GUILD_COIN}};

RESOURCE_VIEW FirstView(SCENE_TYPE scene) {
    using enum RESOURCE_VIEW;
    if (scene == SCENE_TYPE::EVOLVE_MENU_SCENE) return GOLD | SPIRIT;
    return scene == SCENE_TYPE::CARD_MENU_SCENE ? GEM | SPIRIT : GOLD | GEM;
}

}  // namespace

MV_NODE_TYPE(ResourceToolbar);

void ResourceToolbar::OnCreate() {
    // The event is raised whether or not the shop opens, so listeners hear of each click.
    const auto openShop = [this](SHOP_ITEM_TYPE currency, const Event<>& clicked) {
        if (Layout().Bool("opensShop", true)) PopupManager::Of(*this).ShowMainShop(currency);
        clicked.Raise();
    };
    // The lambda is local to OnCreate, so each button keeps its own copy.
    BindButton("Gold", [this, openShop] { openShop(SHOP_ITEM_TYPE::GOLD, OnResourceGoldButtonClicked); });
    BindButton("Gems", [this, openShop] { openShop(SHOP_ITEM_TYPE::GEM, OnResourceGemButtonClicked); });

    auto& player = ParseManager::Instance();
    for (auto* changed : {&player.GoldUpdatedCallback, &player.GemUpdatedCallback, &player.SpiritUpdatedCallback,
                          &player.GuildCoinUpdatedCallback}) {
        changed->Subscribe(this, &ResourceToolbar::UpdateResourceLabels);
    }
    SetResourceView(FirstView(static_cast<SCENE_TYPE>(Layout().Int("m_sceneType"))));
    UpdateResourceLabels();
}

void ResourceToolbar::SetResourceView(RESOURCE_VIEW view) {
    std::vector<Node*> shown;
    for (const Bar& bar : BARS) {
        // This only switches bars off; showing and placing the chosen ones is left to
        // AlignSpritesHorizontally. For GOLD | SPIRIT, which is 5, the test keeps the bars with
        // flags 1 and 4.
        Child(bar.name).SetActive(false);
        if ((ToInt(view) & ToInt(bar.flag)) != 0) shown.push_back(&Child(bar.name));
    }
    UIUtils::AlignSpritesHorizontally(shown, static_cast<int>(shown.size()), BAR_GAP);
}

// Hidden bars are filled too, so a change of view needs no refresh.
void ResourceToolbar::UpdateResourceLabels() {
    for (const Bar& bar : BARS) {
        Child(bar.name).Child<Label>("Label").SetText(UIUtils::ConvertToValueLabel(GetBalance(bar.currency)));
    }
}

}  // namespace mv
