// The world map's column of promotion buttons. Each expires on this device a fixed time after it first showed.
#pragma once

#include <vector>

#include "ui/UIBase.h"

namespace mv {

struct PromotionData;

// Its layout is "collection/PromotionUI". It fills itself when the scene starts, and looks again when a popup closes.
class PromotionUI : public UIBase {
protected:
    void OnStart() override;

private:
    struct PromotionItem {
        Node* node;
        const PromotionData* data;
    };

    void InitPromotionUIItems();
    void AddPromotionItem(const PromotionData& data);
    void UpdatePromotionUI();
    void UpdatePromotionItemPositions() const;

    std::vector<PromotionItem> m_activePromoList;
};

}  // namespace mv
