// The player's sparks and spirit. What can be converted is lit, and a newly made spark flies to its place.
#pragma once

#include "collection/sparks/PopupConvertSparkUI.h"

namespace mv {

// It fills itself when it is shown, and follows the conversions by itself.
class PopupSparkUI : public PopupUIBase {
public:
    void UpdateSparkUI();
    void ShowSparkConvertPopup(POWER_CARD_COLOR color, CONVERT_SPARK_TYPE type);
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    Node& Slot(std::string_view kind, int index);
    void SetIndicatorOnSpark(const ConvertedSpark& spark);
    void OnAnimComplete();

    bool m_animated = false;
};

}  // namespace mv
