/*
 * Trades a set amount of one resource, plus gold, for a single unit of another. SetSparkColor
 * stores the kind of conversion and the color and fills the popup; confirming checks the balances,
 * takes the gold, swaps the resources in memory and saves. Display and payment both take their
 * numbers from GetRecipe, so they follow the same rules. m_converted holds the outcome by the time
 * other popups are notified.
 */
#include "collection/sparks/PopupConvertSparkUI.h"

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {

using enum CONVERT_SPARK_TYPE;

MV_NODE_TYPE(PopupConvertSparkUI);

// Reads the balances afresh at each call and depends on m_convertType and m_sparkColor, so both
// must be set first. The color plays no part for spirits.
PopupConvertSparkUI::Recipe PopupConvertSparkUI::GetRecipe() const {
    const GameData& rules = *Global::GameData;
    const auto& player = ParseManager::Instance();
    if (m_convertType == SPIRIT_TO_SPARK) {
        return {.sourceIcon = "icon_spirit",
                .resultIcon = "icon_color_sparks",
                .plate = "ui_spirit_frm",
                .need = rules.CONVERT_SPIRIT_TO_SPARKS,
                .have = player.GetSpirit(),
                .price = rules.CONVERT_SPIRIT_TO_SPARKS_PRICE,
                .shortageKey = "msg_no_spirits"};
    }
    if (m_convertType == BIG_TO_SUPREME) {
        // The result icon uses TOTAL rather than a particular type, because the type is drawn only
        // in Exchange.
        return {.sourceIcon = UIUtils::GetBigSparkSpriteName(m_sparkColor),
                .resultIcon = UIUtils::GetSupremeSparkSpriteName(SUPREME_SPARK_TYPE::TOTAL),
                .plate = "ui_spark_supreme_01",
                .need = rules.CONVERT_TO_SUPREME,
                .have = player.GetBigColorSparks(m_sparkColor),
                .price = rules.CONVERT_BIG_TO_SUPREME_PRICE,
                // Worded for sparks of either size.
                .shortageKey = "msg_no_small_sparks"};
    }
    // What remains is SMALL_TO_BIG, where the color stays the same and only the size changes.
    return {.sourceIcon = UIUtils::GetSmallSparkSpriteName(m_sparkColor),
            .resultIcon = UIUtils::GetBigSparkSpriteName(m_sparkColor),
            .plate = "ui_spark_" + PowerCardFactory::GetColorName(m_sparkColor),
            .need = rules.CONVERT_TO_BIG_SPARKS,
            .have = player.GetSmallColorSparks(m_sparkColor),
            .price = rules.CONVERT_SMALL_TO_BIG_PRICE,
            .shortageKey = "msg_no_small_sparks"};
}

void PopupConvertSparkUI::SetSparkColor(POWER_CARD_COLOR color, CONVERT_SPARK_TYPE type) {
    m_sparkColor = color;
    m_convertType = type;
    const Recipe recipe = GetRecipe();
    SetTitle(Language::Get(type == SPIRIT_TO_SPARK ? "ui_create_spark" : "ui_upgrade_spark"));
    Child<Sprite>("Recipe").SetSprite(recipe.plate);
    Child<Sprite>("Source").SetSprite(recipe.sourceIcon);
    Child<Sprite>("Result").SetSprite(recipe.resultIcon);
    Child<PriceLabel>("Need").SetRequirement({}, recipe.need, recipe.have);
    Child<PriceLabel>("Confirm/Price").SetPrice(SHOP_ITEM_TYPE::GOLD, recipe.price);
}

void PopupConvertSparkUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // Cleared before the checks, so a refused attempt does not leave the result of an earlier one.
    m_converted = {};
    // Built again rather than kept from SetSparkColor, since the balance may have changed while
    // the popup was open.
    const Recipe recipe = GetRecipe();
    if (recipe.have < recipe.need) {
        m_manager->ShowMessage(recipe.shortageKey);
        return;
    }
    // The source amount is checked before the gold, and nothing is taken until both suffice. An
    // amount equal to the need is enough.
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, recipe.price)) return;
    // Gold and resources both change before SaveThen, so the same save covers the whole trade.
    ParseManager::Instance().SetGold(-recipe.price, /*relative=*/true);
    Exchange(recipe.need);
    SaveThen([this] {
        // Listeners are notified before the popup closes, while m_converted still describes this
        // trade.
        m_manager->NotifyPopupUIUpdate(*this);
        Close();
    });
}

// Expects the caller to have checked the balance. With an amount of 10, ten units go and one comes
// back.
void PopupConvertSparkUI::Exchange(int amount) {
    auto& player = ParseManager::Instance();
    switch (m_convertType) {
        case SMALL_TO_BIG:
            m_converted.big = m_sparkColor;
            player.SetSmallColorSparks(-amount, m_sparkColor, /*relative=*/true);
            player.SetBigColorSparks(1, m_converted.big, /*relative=*/true);
            break;
        case BIG_TO_SUPREME:
            // TOTAL marks the end of the types, so the draw relies on Range leaving out its upper
            // bound. The color that was spent does not influence the type.
            m_converted.supreme = static_cast<SUPREME_SPARK_TYPE>(Random::Range(0, ToInt(SUPREME_SPARK_TYPE::TOTAL)));
            player.SetBigColorSparks(-amount, m_sparkColor, /*relative=*/true);
            player.SetSupremeSparks(1, m_converted.supreme, /*relative=*/true);
            break;
        case SPIRIT_TO_SPARK:
            // The color is drawn here as well, and m_sparkColor is ignored.
            m_converted.small = static_cast<POWER_CARD_COLOR>(Random::Range(0, ToInt(POWER_CARD_COLOR::TOTAL)));
            player.SetSpirit(-amount, /*relative=*/true);
            player.SetSmallColorSparks(1, m_converted.small, /*relative=*/true);
            break;
    }
}

}  // namespace mv
