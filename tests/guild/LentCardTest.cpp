#include <gmock/gmock.h>

#include "data/cards/PowerCardData.h"
#include "guild/service/GuildUtils.h"
#include "parse/Object.h"
#include "support/TablesTest.h"

namespace mv {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A lent card is another player's text, read from their row of the guild.
class LentCards : public TablesTest {
protected:
    PowerCardPtr Read(const std::string& text) {
        member->Set("GuildCard", text);
        return GuildUtils::GetUserGuildCardData(*member);
    }

    parse::ObjectPtr member = parse::Object::Create("GuildUser");
};

TEST_F(LentCards, ACardWithinTheTablesIsReadAsItsOwnerWroteIt) {
    for (const char* text : {"-1,0,1,0,4,3,-1,-1;0:24;", "12,19,2,3,4,57,5,80;0:464,2:69;0:3,2:1;0:14,2:10/0/1:20"}) {
        const PowerCardPtr card = Read(text);
        ASSERT_TRUE(card) << text;
        EXPECT_EQ(card->GetSerializedString(), text);
    }
    // What a later version adds is left out.
    EXPECT_EQ(Read("1,0,0,0,0,7,-1,-1,5;0:1")->GetSerializedString(), "1,0,0,0,0,7,-1,-1;0:1;");
    EXPECT_EQ(Read("1,0,0,0,0,7,-1,-1;0:1;;0/0/0;9")->GetSerializedString(), "1,0,0,0,0,7,-1,-1;0:1;;0/0/0");
    EXPECT_FALSE(Read(""));
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST_F(LentCards, ACardOutsideTheTablesIsSkippedWithAWarning) {
    for (const std::string& text : {
             std::string("1,0,0,0,0,123456789012,-1,-1"),  // beyond any number the game holds
             std::string("123456789012345678901,0,0,0,0,7,-1,-1"), std::string("1,0,0,0,0,7,-1,-1;0:123456789012345"),
             std::string("999,0,0,0,0,7,-1,-1"),            // power
             std::string("1,40,0,0,0,7,-1,-1"),             // level
             std::string("1,0,0,0,0,-3,-1,-1"),             // collected index
             std::string("1,0,0,0,0,7,19,1"),               // passive
             std::string("1,0,0,0,0,7,-1,-1;0:2000000"),    // stat value
             std::string("1,0,0,0,0,7,-1,-1;0:1;;0:1001"),  // rune percent
         }) {
        EXPECT_FALSE(Read(text)) << text;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr("Malformed card string"))) << text;
    }
    std::string stats;
    for (int i = 0; i <= 14; ++i) stats += (i > 0 ? ",0:1" : "0:1");
    EXPECT_FALSE(Read("1,0,0,0,0,7,-1,-1;" + stats)) << "more stats than there are kinds";
    EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr("Malformed card string")));
}

// As a row lent before the server bounded lent cards may hold: one past what the game's rolls and level-ups make.
TEST_F(LentCards, ACardBeyondWhatTheGameMakesIsNotShown) {
    for (const char* text : {
             "12,19,2,3,4,7,5,80;0:465,2:69",     // a legendary card's health by level 20
             "12,19,2,3,4,7,5,80;0:464,2:70",     // and its attack
             "1,0,0,0,0,7,-1,-1;0:25",            // a common card's first roll
             "12,39,2,3,4,7,5,80;5:55",           // a stat that never grows
             "1,0,0,0,0,7,-1,-1;0:-1",            // below nothing
             "12,19,2,3,4,7,5,81;0:1",            // past the most of its passive
             "12,19,2,3,4,7,5,29;0:1",            // under its least
             "12,19,2,3,4,7,16,25;0:1",           // between its ranges at two bands of levels
             "1,0,0,0,0,7,-1,-1;0:1;;0:21",       // past the most of a rune of one stat
             "1,0,0,0,0,7,-1,-1;0:1;;0:11",       // under its least
             "1,0,0,0,0,7,-1,-1;0:1;;0:14,2:11",  // past the most of a rune's second stat of two
         }) {
        EXPECT_FALSE(Read(text)) << text;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr("beyond what the game makes"))) << text;
    }
}

}  // namespace
}  // namespace mv
