// The screens' check of texts that run under another element: a button, a plate or a bar, or whatever of another
// element lies over them. A text may lie over anything, and under its own ground and what is laid beside it, but not
// over the picture that goes with another element's text.
#include <deque>
#include <regex>

#include "driver/Hands.h"
#include "engine/layout/LayoutBuilder.h"
#include "support/GameTest.h"

namespace mv {
namespace {

// Each test hands the fixture JSON text, and Build turns it into nodes of the active scene, so a
// layout can be written beside the result expected of it.
class TextPlacementTest : public GameTest {
protected:
    Scene& scene = Scenes::Active();

    // Nodes keep referring to their layout, so it lives as long as the test.
    Node& Build(const std::string& layout) {
        return scene.Attach(
            LayoutBuilder::Build(Props(m_layouts.emplace_back(nlohmann::json::parse(layout)), m_file), &scene));
    }

private:
    // A deque, because emplace_back leaves its earlier elements where they are. A vector would
    // move them as it grows, and Props made from them would refer to freed memory.
    std::deque<nlohmann::json> m_layouts;
    std::string m_file = "test";
};

// A guild's row: its name, laid in a box that reaches under the info button, beside the score plate below.
std::string Row(const std::string& name, const std::string& more = "") {
    // With positions taken at the centres, the name's 360 wide box ends at x 180 and the 76 wide
    // button begins at 150 - 38 = 112. The box is thus under the button for any name, and only the
    // length of the drawn text decides: "Nova" passes, sixteen W do not. Both arguments go into
    // the JSON as they are, so a name may hold no quote or backslash, and more has to begin with a
    // comma.
    return R"({"name": "Row", "children": [
        {"name": "Plate", "sprite": "ui_round", "size": [200, 60], "pos": [0, -80], "children": [
            {"name": "Score", "style": "body", "text": "1,234", "size": [180, 40], "fontSize": 26}]},
        {"name": "Name", "style": "body", "text": ")" +
           name + R"(", "size": [360, 40], "fontSize": 26, "literal": true},
        {"name": "Info", "type": "Button", "sprite": "ui_btn_info", "size": [76, 76], "pos": [150, 0]})" +
           more + "]}";
}

// One layout with the problems it must give. The lists are compared whole and in order, so a
// problem too many fails a case as surely as one that is missed.
struct Case {
    const char* what;
    std::string layout;
    // What each problem names, in the order found.
    std::vector<std::string> found;
};

TEST_F(TextPlacementTest, ATextThatRunsUnderAnotherElementIsFoundAndOneOnItsOwnGroundIsNot) {
    // The cases come in contrasts. A bar beside the text is a problem when it holds a text of its
    // own, while a portrait laid beside its level is not. A glow that is additive, a shade at
    // alpha 0.5 and a tip raised by its order are passed over too, so the row with the tip and the
    // shade still reports just the info button.
    const std::vector<Case> cases{
        {"a short name", Row("Nova"), {}},
        {"a wide name under the info button",
         Row("WWWWWWWWWWWWWWWW"),
         {"Row/Name \"WWWWWWWWWWWWWWWW\" runs under Row/Info"}},
        {"a description under the bar laid beside it, which holds its count",
         R"({"name": "Row", "children": [
             {"name": "About", "style": "body", "text": "WWWW WWWW WWWW", "size": [300, 60], "fontSize": 26,
              "literal": true},
             {"name": "Bar", "sprite": "ui_round", "size": [200, 40], "pos": [0, -20], "children": [
                 {"name": "Count", "style": "body", "text": "2/10", "size": [100, 30], "fontSize": 22}]}]})",
         {"Row/About \"WWWW WWWW WWWW\" runs under Row/Bar"}},
        {"a description under a picture of another element, a caption over another element's plate",
         Row("Nova", R"(, {"name": "Card", "children": [
             {"name": "About", "style": "body", "text": "WWWW WWWW", "size": [300, 40], "pos": [0, -70],
              "fontSize": 26, "literal": true},
             {"name": "Grade", "style": "body", "text": "Hard", "size": [100, 30], "pos": [80, -95], "fontSize": 22}]},
             {"name": "Stamp", "children": [{"name": "Ink", "sprite": "ui_round", "size": [60, 60], "pos": [-100, -70]}]})"),
         {"Row/Card/About \"WWWW WWWW\" runs under Row/Stamp/Ink"}},
        {"a level on its portrait, a caption in a glow",
         Row("Nova", R"(, {"name": "Player", "pos": [-300, 0], "children": [
             {"name": "Alien", "sprite": "ui_round", "size": [80, 80]},
             {"name": "Level", "style": "body", "text": "Lv.14", "size": [80, 30], "pos": [0, -40], "fontSize": 22},
             {"name": "Glow", "sprite": "ui_round", "size": [120, 40], "pos": [0, -60], "additive": true},
             {"name": "Caption", "style": "body", "text": "Leader Leader", "size": [200, 30], "pos": [0, -60]}]})"),
         {}},
        {"a tip raised over the row, a see-through shade over it",
         Row("WWWWWWWWWWWWWWWW", R"(, {"name": "Over", "children": [
             {"name": "Tip", "sprite": "ui_round", "size": [200, 60], "pos": [-150, 0], "order": 5},
             {"name": "Shade", "sprite": "ui_round", "size": [120, 120], "pos": [0, -60], "alpha": 0.5}]})"),
         {"Row/Name \"WWWWWWWWWWWWWWWW\" runs under Row/Info"}},
        {"a caption over the button laid beside it, a name over a button of another element",
         R"({"name": "Row", "children": [
             {"name": "Globe", "type": "Button", "sprite": "ui_round", "size": [120, 120]},
             {"name": "Caption", "style": "body", "text": "Sprout Moon", "size": [200, 30], "pos": [0, -60]},
             {"name": "Promotions", "children": [
                 {"name": "Name", "style": "body", "text": "Free Gems", "size": [200, 30], "pos": [0, 50]}]}]})",
         {}},
        {"a button's own label",
         R"({"name": "Row", "children": [{"name": "Ok", "type": "Button", "sprite": "ui_btn_b04",
             "size": [120, 60], "children": [{"name": "Label", "style": "body", "text": "OK", "size": [100, 40]}]}]})",
         {}},
    };
    for (const Case& test : cases) {
        Node& row = Build(test.layout);
        // The check looks at the row after a frame has run with it in the scene, not straight
        // after it was built.
        device.Step();
        std::vector<std::string> found = Hands::TextsUnderPictures();
        // Cuts whatever stands above the row from each path, so the expected texts don't depend on
        // the scene's own nodes: "Top/Row/Name" becomes "Row/Name". The pattern stops at spaces
        // and quotes and therefore stays within one path, and since all matches are replaced, both
        // paths of a problem are shortened.
        for (std::string& problem : found) problem = std::regex_replace(problem, std::regex(R"([^ "]*/Row/)"), "Row/");
        EXPECT_EQ(found, test.found) << test.what;
        // The row must be gone before the next case is built in the same place, or the texts and
        // pictures of two cases would lie over each other.
        row.Destroy();
        device.Step();
    }
}

// A counter: its picture at the left of its number.
std::string Counter(const std::string& name, const std::string& pos, const std::string& more = "") {
    // The label names its icon in "picture", which ties the two together for the check. The icon
    // covers x -60 to -20 and the label's box -20 to 40, so they meet without overlapping. The
    // position is pasted in as JSON, such as "[140, 0]", and more begins with a comma here as
    // well.
    return R"({"name": ")" + name + R"(", "pos": )" + pos + R"(, "children": [
        {"name": "Icon", "sprite": "ui_round", "size": [40, 40], "pos": [-40, 0]},
        {"name": "Label", "picture": "Icon", "style": "body", "text": "120", "size": [60, 30], "pos": [10, 0],
         "fontSize": 24})" +
           more + "]}";
}

TEST_F(TextPlacementTest, ATextOverThePictureOfAnotherElementsTextIsFoundAndOneOverItsOwnWidgetsIsNot) {
    // At 140 to the right, the second counter's icon covers x 80 to 120, clear of the first one's
    // label, which ends at 40. The note's caption is centred on the icon at -40 and is reported
    // with the label the icon goes with. A badge within the same counter may lie there, and so may
    // a caption over a glyph that no text names as its picture.
    const std::vector<Case> cases{
        {"two counters side by side",
         R"({"name": "Row", "children": [)" + Counter("Gold", "[0, 0]") + ", " + Counter("Gems", "[140, 0]") + "]}",
         {}},
        {"a caption of another element over a counter's picture",
         R"({"name": "Row", "children": [)" + Counter("Gold", "[0, 0]") + R"(, {"name": "Note", "children": [
             {"name": "Caption", "style": "body", "text": "WWW", "size": [60, 30], "pos": [-40, 0],
              "fontSize": 24}]}]})",
         {"Row/Note/Caption \"WWW\" lies over the picture of Row/Gold/Label \"120\""}},
        {"a badge on its own counter's picture",
         R"({"name": "Row", "children": [)" +
             Counter("Gold", "[0, 0]",
                     R"(, {"name": "Badge", "style": "body", "text": "NEW", "size": [60, 30], "pos": [-40, 10],
                          "fontSize": 22})") +
             "]}",
         {}},
        {"a caption over a picture that goes with no text",
         R"({"name": "Row", "children": [{"name": "Glyph", "sprite": "ui_round", "size": [40, 40]},
             {"name": "Note", "children": [{"name": "Caption", "style": "body", "text": "WWW", "size": [60, 30],
              "fontSize": 24}]}]})",
         {}},
    };
    for (const Case& test : cases) {
        Node& row = Build(test.layout);
        device.Step();
        std::vector<std::string> found = Hands::OverlappingTexts();
        for (std::string& problem : found) problem = std::regex_replace(problem, std::regex(R"([^ "]*/Row/)"), "Row/");
        // The test's name is the only thing that tells the cases apart in a failure, as all rows
        // share one name.
        EXPECT_EQ(found, test.found) << test.what;
        row.Destroy();
        device.Step();
    }
}

}  // namespace
}  // namespace mv
