// The received-items notice: a frame for the number of kinds received, gold and gems side by side in the first row,
// each group of sparks and DNA in a row of its own, and the rest in the row after them.
#include "data/items/ShopNoticeData.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/UIBaseController.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupShopNoticeUI.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

class ShopNoticeTest : public GameTest {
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

TEST_F(ShopNoticeTest, TheFrameFitsTheKindsAndEachGroupHasARow) {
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

}  // namespace
}  // namespace mv
