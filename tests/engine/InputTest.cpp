/*
 * Drives buttons, a scroll area and text fields with scripted taps, drags and typing, and checks
 * what comes of it. The buttons write their events to one shared log, which a test compares after
 * a gesture, so the order of events counts as well as their number. Text fields are also checked
 * by their text and focus.
 */
#include "engine/input/Input.h"

#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "engine/widgets/TextInput.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using testing::ElementsAre;

class Touching : public EngineTest {
protected:
    Button& AddButton(Node& parent, const std::string& name) {
        auto& button = parent.Add<Button>();
        button.SetSize({100, 100});
        for (const auto& [event, what] : {std::pair{&button.Pressed, " pressed"},
                                          {&button.Lifted, " lifted"},
                                          {&button.Clicked, " clicked"},
                                          {&button.Released, " released"}}) {
            // The handler owns its finished line, as the name and the suffix are gone by the time
            // the button fires.
            event->Subscribe(&button, [this, line = name + what] { events.push_back(line); });
        }
        return button;
    }

    std::vector<std::string> events;
};

TEST_F(Touching, TheFrontButtonGetsAClickOnlyIfTheFingerStaysOnIt) {
    // Added first, yet in front: the lower Z wins over the later sibling.
    AddButton(scene, "near").SetZ(-1);
    AddButton(scene, "later");
    hands.TapAt({0, 0});
    // The exchange empties the log, so the next check sees only its own gesture.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("near pressed", "near lifted", "near clicked", "near released"));

    AddButton(scene, "popup").SetLayer(1);
    // The popup's layer outranks the Z of -1. The finger ends 200 units away, beyond the button's
    // half width of 50, so no click comes.
    hands.DragAt({0, 0}, {200, 0});
    EXPECT_THAT(events, ElementsAre("popup pressed", "popup lifted", "popup released"));
}

TEST_F(Touching, AScrollAreaTakesOverADragGlidesOnAndHidesWhatItClips) {
    auto& area = scene.Add<ScrollArea>();
    area.SetSize({200, 200});
    area.SetContentLength(2000);
    AddButton(area.Content(), "row").SetY(-150);
    // Both ends of the drag lie within the row's first place, -200 to -100, so the click is lost
    // to the area's takeover and not to a finger that left the row.
    hands.DragAt({0, -190}, {0, -110});
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("row pressed", "row lifted", "row released"));
    const float onLift = area.Offset();
    hands.Wait(2);
    EXPECT_GT(area.Offset(), onLift + 20);

    // The row now lies around -150 + 250 = 100, right under the tap, but clipped there it must not
    // react.
    area.SetOffset(250);
    hands.TapAt({0, 100});
    EXPECT_THAT(events, testing::IsEmpty());
}

// Rises clear of an on-screen keyboard while a field has the focus, as the naming card does.
class RisingForm : public Node {
    void Update() override { SetY(TextInput::Focused() ? 250 : 0); }
};

TEST_F(Touching, APressThatTakesTheFocusFromAFieldStillPressesTheButtonUnderIt) {
    auto& form = scene.Add<RisingForm>();
    auto owned = std::make_unique<TextInput>();
    owned->SetName("Field");
    owned->SetSize({400, 60});
    owned->Add<Label>().SetName("Text");
    const auto& field = static_cast<TextInput&>(form.Attach(std::move(owned)));
    AddButton(form, "go").SetY(-100);
    hands.TapAt({0, 0});
    hands.Type("Nova");
    ASSERT_TRUE(field.IsFocused());
    ASSERT_EQ(form.Position().y, 250);

    // The risen form holds the button at 250 - 100 = 150. The press drops it to -100, and the
    // click must come all the same.
    hands.TapAt({0, 150});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(form.Position().y, 0) << "the button has dropped from under the finger";
    EXPECT_THAT(events, ElementsAre("go pressed", "go lifted", "go clicked", "go released"));
}

TEST_F(Touching, AFieldCountsUtf16UnitsAndIgnoresColourCodes) {
    auto owned = std::make_unique<TextInput>();
    owned->SetName("Field");
    owned->SetSize({400, 60});
    owned->SetMaxLength(13);
    Label& label = owned->Add<Label>();
    label.SetName("Text");
    const auto& field = static_cast<TextInput&>(scene.Attach(std::move(owned)));
    // The colour code takes 10 units, the emoji 2 and 猫 1, which makes 13, so x finds no room.
    hands.Fill("Field", "^CFF0000FF😀猫x");
    EXPECT_EQ(field.Text(), "^CFF0000FF😀猫");
    EXPECT_GT(label.TextSize().x, 150);
    Input::Push({InputEvent::Kind::Backspace});
    hands.TapAt({0, 300});
    EXPECT_EQ(field.Text(), "^CFF0000FF😀");
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
}  // namespace mv
