// Turns a batch of sparks, or of spirit, into one spark of the next kind, for gold.
#pragma once

#include "data/enums/CardEnums.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

enum class CONVERT_SPARK_TYPE { SMALL_TO_BIG, BIG_TO_SUPREME, SPIRIT_TO_SPARK };

// What a conversion made: one of the three is not TOTAL.
struct ConvertedSpark {
    POWER_CARD_COLOR small = POWER_CARD_COLOR::TOTAL;
    POWER_CARD_COLOR big = POWER_CARD_COLOR::TOTAL;
    SUPREME_SPARK_TYPE supreme = SUPREME_SPARK_TYPE::TOTAL;
};

class PopupConvertSparkUI : public PopupUIBase {
public:
    // Spirit has no colour: TOTAL.
    void SetSparkColor(POWER_CARD_COLOR color, CONVERT_SPARK_TYPE type);
    const ConvertedSpark& Converted() const { return m_converted; }

    void ConfirmButtonClicked() override;

private:
    struct Recipe {
        std::string sourceIcon;
        std::string resultIcon;
        std::string plate;
        int need;
        int have;
        int price;
        const char* shortageKey;
    };

    Recipe GetRecipe() const;
    void Exchange(int amount);

    CONVERT_SPARK_TYPE m_convertType = CONVERT_SPARK_TYPE::SMALL_TO_BIG;
    POWER_CARD_COLOR m_sparkColor = POWER_CARD_COLOR::TOTAL;
    ConvertedSpark m_converted;
};

}  // namespace mv
