/*
 * Checks the texts and picture names the game shows: the choice of language, lookups with missing
 * entries, number and time formats, and names for rewards, sparks and portraits. Most tests run a
 * table of inputs against expected strings. Where a lookup can fail, they also check the marker it
 * leaves in the text or the message it logs.
 */
#include <functional>

#include "data/enums/CardEnums.h"
#include "data/enums/ItemEnums.h"
#include "data/enums/LoginType.h"
#include "engine/render/Atlas.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/MailClient.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/UIUtils.h"
#include "support/GameTest.h"

namespace mv {
namespace {

using enum LanguageCode;
using TextTest = GameTest;

TEST_F(TextTest, TheLanguageIsTheStoredOneOrTheNearestToTheSystems) {
    // A stored language wins only if it is available; otherwise the system's locale decides. An
    // exact region beats list order, as zh_CN does when ZH_TW comes first, and another region of
    // the same language will do, as PT_BR does for pt_PT. With nothing usable, {EN, JA} gives EN
    // and a list of JA alone gives JA.
    const struct {
        std::vector<LanguageCode> available;
        const char* stored;
        const char* locale;
        LanguageCode expected;
    } cases[] = {
        {{EN, JA, KO}, "JA", "ko_KR.UTF-8", JA},
        {{EN, KO}, "JA", "ko_KR.UTF-8", KO},
        {{EN_GB, JA}, "", "en_US", EN_GB},
        {{EN, ZH_TW}, "", "zh", ZH_TW},
        {{ZH_TW, ZH_CN}, "", "zh_CN", ZH_CN},
        {{ZH_CN, ZH_TW}, "", "zh-Hant", ZH_TW},
        {{EN, PT_BR}, "", "pt_PT", PT_BR},
        {{EN, JA}, "xx", "C", EN},
        {{JA}, "", "", JA},
    };
    for (const auto& start : cases) {
        EXPECT_EQ(Language::ChooseLanguage(start.available, start.stored, Language::LanguageNameToCode(start.locale)),
                  start.expected)
            << start.locale;
    }
}

TEST_F(TextTest, WhatIsMissingIsMarkedOrRefused) {
    EXPECT_EQ(Language::Get("ui_yes"), "Yes");
    EXPECT_EQ(Language::Get("nothing", "Message"), "#!#nothing#!#");
    EXPECT_EQ(Language::GetSpecial(ZU, "Common", "ui_yes"), "#!#ZU_ui_yes#!#");
    // A refused switch leaves the current language as it was.
    EXPECT_FALSE(Language::SwitchLanguage(ZU));
    EXPECT_EQ(Language::CurrentLanguage(), EN);
    EXPECT_EQ(Language::Get("ui_yes", "Nowhere"), "");
    // Exactly one error: the missing key and the missing language are marked in the text but not
    // logged, while an unknown table yields an empty string and is.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Nowhere")));
}

TEST_F(TextTest, NumbersTimesColoursAndAddressesAreWritten) {
    // Grouping counts digits, not characters: -150 is four characters long and gets no comma.
    for (const auto& [value, text] :
         {std::pair{0, "0"}, {999, "999"}, {-150, "-150"}, {-1500, "-1,500"}, {1234567, "1,234,567"}}) {
        EXPECT_EQ(UIUtils::ConvertToValueLabel(value), text);
    }
    // Only the largest unit is shown, rounded down: 53 h are 2 days and 5 h, 359 min are 5 h and
    // 59 min.
    EXPECT_EQ(UIUtils::GetTimeSpanLeftLabel(TimeSpan::FromHours(53)), "2 d left");
    EXPECT_EQ(UIUtils::GetTimeSpanLeftLabel(TimeSpan::FromMinutes(359)), "5 h left");
    EXPECT_EQ(UIUtils::GetTimeSpanLeftLabel(TimeSpan::FromSeconds(30)), "0 min left");
    // Channels are clamped to 0..1 before scaling: 2 becomes FF, -1 becomes 00, and 0.5 gives 80.
    EXPECT_EQ(ToolkitExtension::ToTextColorCode({2, 0.5f, -1, 1}), "^CFF8000FF");
    EXPECT_EQ(MailClient::MyEscapeURL("a b&c=é\n"), "a%20b%26c%3D%C3%A9%0A");
}

TEST_F(TextTest, EveryKindOfRewardHasAnIconAndAName) {
    for (int kind = 0; kind < ToInt(SHOP_ITEM_TYPE::EVENT_BOX); ++kind) {
        const auto type = static_cast<SHOP_ITEM_TYPE>(kind);
        // Negative tags and zero are included, so a reward without a proper tag still needs a
        // picture and a name. The tag also serves as the count.
        for (const int tag : {-2, -1, 0, 2}) {
            EXPECT_NE(Atlas::Find(UIUtils::GetGiftIconName(type, tag)), nullptr) << EnumName(type) << tag;
            EXPECT_THAT(UIUtils::GetGiftIconLabel(type, /*count=*/tag, tag), testing::Not(testing::HasSubstr("#!#")));
        }
    }
}

TEST_F(TextTest, ASparkOutsideItsTableHasTheEmptyNameAndAWarning) {
    const auto unknownColor = static_cast<POWER_CARD_COLOR>(7);
    const auto unknownSupreme = static_cast<SUPREME_SPARK_TYPE>(9);
    const struct {
        // The lookups are stored as functions so that they run inside the loop, where each warning
        // can be matched to its own case.
        std::function<std::string()> lookUp;
        std::string name;
        std::string warning;
    } cases[] = {
        {[] { return UIUtils::GetSupremeSparkSpriteName(SUPREME_SPARK_TYPE::ATTACK_SPARK); }, "tile_spark_sp_atk", ""},
        {[] { return UIUtils::GetSupremeSparkSpriteName(SUPREME_SPARK_TYPE::TOTAL); }, "icon_spark_sp_unknown", ""},
        {[=] { return UIUtils::GetSupremeSparkSpriteName(unknownSupreme); }, "",
         "TileSupremeSpark: SpriteName not found!"},
        {[] { return UIUtils::GetSmallSparkSpriteName(POWER_CARD_COLOR::BLUE); }, "tile_spark_blue_s", ""},
        {[] { return UIUtils::GetSmallSparkSpriteName(POWER_CARD_COLOR::TOTAL); }, "",
         "TileSmallSpark: SpriteName not found!"},
        {[=] { return UIUtils::GetBigSparkSpriteName(unknownColor); }, "", "TileBigSpark: SpriteName not found!"},
        {[] { return UIUtils::GetGiftIconName(SHOP_ITEM_TYPE::SMALL_SPARK, -1); }, "icon_color_sparks", ""},
    };
    for (const auto& [lookUp, name, warning] : cases) {
        EXPECT_EQ(lookUp(), name);
        // Taking the warnings after each lookup keeps them from counting against the next case.
        const auto warnings = log.TakeWarnings();
        if (warning.empty()) {
            EXPECT_THAT(warnings, testing::IsEmpty()) << name;
        } else {
            EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr(warning)));
        }
    }
}

TEST(Portraits, AStoredSignInOfAnotherVersionShowsTheGuest) {
    EXPECT_EQ(UIUtils::GetUserPortraitSpriteName(LOGIN_TYPE::FACEBOOK), "ui_profile_03");
    EXPECT_EQ(UIUtils::GetUserPortraitSpriteName(LOGIN_TYPE::APPLE), "ui_profile_02");
    // The value 9 stands for no sign-in listed here, and falls back to a portrait instead of an
    // empty name.
    EXPECT_EQ(UIUtils::GetUserPortraitSpriteName(static_cast<LOGIN_TYPE>(9)), "ui_profile_01");
}

}  // namespace
}  // namespace mv
