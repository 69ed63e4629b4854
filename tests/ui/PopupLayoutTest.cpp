// Popups laid out by numbers: the received-items notice and the credits.
#include <algorithm>

#include "data/items/ShopNoticeData.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/UIBaseController.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupCreditUI.h"
#include "ui/screens/PopupShopNoticeUI.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

class PopupLayoutTest : public GameTest {
protected:
    LocalPlayer player;
    UIBaseController& controller = Scenes::Active().Add<UIBaseController>();
    PopupShopNoticeUI& notice = controller.Popups().GetPopup<PopupShopNoticeUI>(POPUP_TYPE::SHOP_NOTICE);

    std::vector<Vec2> IconPositions() {
        std::vector<Vec2> positions;
        for (RewardIcon* icon : notice.NumberedChildren<RewardIcon>("Reward")) {
            if (icon->IsActive()) positions.push_back(icon->Position());
        }
        return positions;
    }

    // Every icon, its count included, stands between the title and the button.
    void ExpectIconsInsideTheFrame() {
        const float frameY = notice.Child("Frame").WorldPosition().y;
        const float below = notice.Child("Top").WorldPosition().y - frameY - 36;
        const float above = notice.Child("Bottom").WorldPosition().y - frameY + 102;
        for (RewardIcon* icon : notice.NumberedChildren<RewardIcon>("Reward")) {
            if (!icon->IsActive()) continue;
            const float y = icon->WorldPosition().y - frameY;
            EXPECT_LE(y + 30, below);
            EXPECT_GE(y - 56, above);
        }
    }
};

// A frame for the number of kinds received, gold and gems side by side in the first row, each group of sparks and DNA
// in a row of its own, and the rest in the row after them.
TEST_F(PopupLayoutTest, TheNoticesFrameFitsTheKindsAndEachGroupHasARow) {
    struct Case {
        const char* name;
        ShopNoticeData data;
        float frameHeight;
        std::vector<Vec2> icons;
    };
    const std::vector<Case> cases{
        {"a gold pack", {.m_gold = 5000}, 270, {{0, 0}}},
        {"gold and gems", {.m_gold = 100, .m_gem = 5}, 270, {{-100, 0}, {100, 0}}},
        {"gems alone", {.m_gem = 5}, 270, {{0, 0}}},
        {"stamina alone has no icon", {.m_stamina = 5}, 270, {}},
        {"sparks and a spirit",
         {.m_gold = 100, .m_smallSparks = {0, 3, 2}, .m_spirit = 1},
         552,
         {{0, 0}, {-32.5f, -90}, {32.5f, -90}, {0, -180}}},
        {"a group without a count keeps its row",
         {.m_gold = 100, .m_bigSparks = {0, 0}, .m_boltSparks = 2},
         552,
         {{0, 0}, {0, -180}}},
        {"everything",
         {.m_gold = 100,
          .m_gem = 5,
          .m_dna = {1, 2, 3},
          .m_smallSparks = {1},
          .m_bigSparks = {0, 1},
          .m_supremeSparks = {1},
          .m_boltSparks = 1,
          .m_stamina = 5,
          .m_spirit = 1},
         734,
         {{-100, 0},
          {100, 0},
          {0, -90},
          {0, -180},
          {0, -270},
          {-65, -360},
          {0, -360},
          {65, -360},
          {-32.5f, -450},
          {32.5f, -450}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notice.SetShopNoticeUI(c.data);
        const float height = notice.Child("Frame").Size().y;
        EXPECT_EQ(height, c.frameHeight);
        EXPECT_EQ(notice.Child("Frame").Size().x, 522);
        EXPECT_EQ(notice.Child("Top").Position().y, height / 2);
        EXPECT_EQ(notice.Child("Bottom").Position().y, -height / 2);
        EXPECT_EQ(IconPositions(), c.icons);
        ExpectIconsInsideTheFrame();
    }
}

// Names follow their title and each other a line apart; sections, and the footer after the last name, are a little
// further apart.
TEST_F(PopupLayoutTest, CreditLinesStepByNameBySectionAndToTheFooter) {
    auto& credits = controller.Popups().GetPopup<PopupCreditUI>(POPUP_TYPE::CREDITS);
    const Node& content = credits.Child<ScrollArea>("List").Content();
    std::vector<float> steps;
    float lastY = 0;
    for (int i = 0; i < content.ChildCount(); ++i) {
        const auto* line = dynamic_cast<const Label*>(&content.ChildAt(i));
        if (line == nullptr) continue;
        steps.push_back(line->Position().y - lastY);
        lastY = line->Position().y;
    }
    ASSERT_GT(steps.size(), 6);
    EXPECT_EQ(steps.front(), -30) << "the first line";
    std::map<float, int> counts;
    for (const float step : std::span(steps).subspan(1)) ++counts[step];
    EXPECT_GE(counts[-40], 3) << "between sections and to the footer";
    EXPECT_EQ(counts[-30] + counts[-40], std::ssize(steps) - 1) << "no other step";
}

}  // namespace
}  // namespace mv
