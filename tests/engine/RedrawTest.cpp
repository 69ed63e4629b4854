#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/ChangedAreas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

Rect WholeScreen() { return {{0, 0}, {Screen::WIDTH, Screen::Height()}}; }

// Where a point of the world lies on the screen, in units from its top left.
Vec2 OnScreen(Vec2 world) { return {world.x + Screen::WIDTH / 2, Screen::Top() - world.y}; }

class Redraw : public EngineTest {
protected:
    // Paints the scene and gives where it differs from the last time.
    std::vector<Rect> Changes(bool isAmbientStep = false) {
        const std::span<const Rect> areas = changes.Compare(engine.Paint().Batches(), WholeScreen(), isAmbientStep);
        return {areas.begin(), areas.end()};
    }

    // Until what a new picture brings has been drawn whole, and slight changes too; and on to where the steps in which
    // slight changes wait begin again, so that a test can count them.
    void Settle() {
        int steps = 1;
        while (steps < 100 && !Changes(/*isAmbientStep=*/true).empty()) ++steps;
        do {
            ASSERT_THAT(Changes(/*isAmbientStep=*/true), testing::IsEmpty());
        } while (++steps % ChangedAreas::MOST_STEPS_WAITED != 0);
    }

    static bool Covers(const std::vector<Rect>& areas, Vec2 world) {
        return std::ranges::any_of(areas, [&](const Rect& area) { return area.Contains(OnScreen(world)); });
    }

    ChangedAreas changes;
};

TEST_F(Redraw, OnlyWhatChangedIsDrawnAgain) {
    std::vector<Sprite*> chips;
    for (const float x : {-200.f, 0.f, 200.f}) {
        chips.push_back(&scene.Add<Sprite>("ui_chip"));
        chips.back()->SetX(x);
    }
    auto& label = scene.Add<Label>();
    label.SetText("Still");
    label.SetY(-300);
    EXPECT_EQ(Changes(), std::vector{WholeScreen()});
    Settle();

    chips[1]->SetY(40);
    std::vector<Rect> areas = Changes();
    EXPECT_TRUE(Covers(areas, {0, 0}) && Covers(areas, {0, 40}));
    EXPECT_FALSE(Covers(areas, {-200, 0}) || Covers(areas, {200, 0}) || Covers(areas, {0, -300}));

    chips[2]->SetColor({1, 0, 0, 1});
    areas = Changes();
    EXPECT_TRUE(Covers(areas, {200, 0}));
    EXPECT_FALSE(Covers(areas, {-200, 0}) || Covers(areas, {0, 40}));

    // The quads after the one that went still match from the end.
    chips[0]->SetActive(false);
    areas = Changes();
    EXPECT_TRUE(Covers(areas, {-200, 0}));
    EXPECT_FALSE(Covers(areas, {0, 40}) || Covers(areas, {200, 0}));

    changes.Forget();
    EXPECT_EQ(Changes(), std::vector{WholeScreen()});
}

TEST_F(Redraw, ManyScatteredChangesJoinIntoFewAreasOrTheWholeScreen) {
    std::vector<Sprite*> chips;
    for (int i = 0; i < 40; ++i) {
        chips.push_back(&scene.Add<Sprite>("ui_chip"));
        chips.back()->SetPosition({static_cast<float>(i % 5) * 120 - 240, static_cast<float>(i / 5) * 120 - 420});
    }
    Settle();
    for (Sprite* chip :
         {chips[0], chips[4], chips[35], chips[39], chips[20], chips[12], chips[7], chips[30], chips[17], chips[26]}) {
        chip->SetOpacity(0.5f);
    }
    std::vector<Rect> areas = Changes();
    EXPECT_LE(areas.size(), ChangedAreas::MOST_AREAS);
    EXPECT_TRUE(Covers(areas, chips[0]->Position()) && Covers(areas, chips[39]->Position()));

    for (Sprite* chip : chips) chip->SetOpacity(0.4f);
    areas = Changes();
    EXPECT_LE(areas.size(), ChangedAreas::MOST_AREAS);
    EXPECT_TRUE(std::ranges::all_of(chips, [&](const Sprite* chip) { return Covers(areas, chip->Position()); }));

    auto& backdrop = scene.Add<Sprite>("ui_chip");
    backdrop.SetScale(40);
    Settle();
    backdrop.SetOpacity(0.5f);
    EXPECT_EQ(Changes(), std::vector{WholeScreen()});
}

// What an opaque picture hides costs nothing while it changes, and shows again, as it now is, once the cover goes.
TEST_F(Redraw, ChangesBeneathAnOpaquePictureDrawNothing) {
    auto& hidden = scene.Add<Sprite>("ui_chip");
    auto& peeking = scene.Add<Sprite>("ui_chip");
    peeking.SetPosition({200, 0});
    auto& cover = scene.Add<Sprite>("ui_backdrop");
    cover.SetSize({400, 400});
    ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
    Settle();

    hidden.SetColor({1, 0, 0, 1});
    hidden.SetY(40);
    EXPECT_THAT(Changes(), testing::IsEmpty());
    peeking.SetColor({1, 0, 0, 1});
    EXPECT_TRUE(Covers(Changes(), {200, 0})) << "a quad that reaches out from under the cover";

    cover.SetActive(false);
    EXPECT_TRUE(Covers(Changes(), {0, 40}));
}

// A page that shows again, or a part of it, is as it was: it changes only where it shows.
TEST_F(Redraw, APictureThatShowsAgainChangesOnlyWhereItIs) {
    scene.Add<Sprite>("ui_chip");
    auto& alien = scene.Add<Sprite>("alien_01");
    alien.SetY(300);
    Settle();
    alien.SetActive(false);
    EXPECT_TRUE(Covers(Changes(), {0, 300}));
    alien.SetActive(true);
    const std::vector<Rect> areas = Changes();
    EXPECT_TRUE(Covers(areas, {0, 300}));
    EXPECT_FALSE(Covers(areas, {0, 0}));
}

// Slow motion is drawn in steps too small to see, a few times a second with the ambient motion, rather than at every
// frame; anything more goes out at once.
TEST_F(Redraw, SlightChangesWaitAFewAmbientStepsOrUntilTheyAddUp) {
    auto& star = scene.Add<Sprite>("ui_chip");
    Settle();
    star.SetX(0.1f);
    for (int frame = 0; frame < 10; ++frame) ASSERT_THAT(Changes(), testing::IsEmpty()) << "frame " << frame;
    for (int step = 1; step < ChangedAreas::MOST_STEPS_WAITED; ++step) {
        ASSERT_THAT(Changes(/*isAmbientStep=*/true), testing::IsEmpty()) << "step " << step;
    }
    EXPECT_TRUE(Covers(Changes(/*isAmbientStep=*/true), {0, 0}));

    star.SetX(0.2f);
    EXPECT_THAT(Changes(), testing::IsEmpty());
    star.SetX(0.7f);
    EXPECT_TRUE(Covers(Changes(), {0, 0})) << "steps that add up to more than a slight move";
    star.SetOpacity(0.995f);
    EXPECT_THAT(Changes(), testing::IsEmpty());
    star.SetOpacity(0.9f);
    EXPECT_TRUE(Covers(Changes(), {0, 0}));
    star.SetY(0.1f);
    auto& other = star.Add<Sprite>("ui_chip");
    other.SetX(200);
    EXPECT_TRUE(Covers(Changes(), {200, 0})) << "a quad that came";

    Settle();
    star.SetX(0.5f);
    other.SetY(40);
    std::vector<Rect> areas = Changes();
    EXPECT_TRUE(Covers(areas, {200, 40}));
    EXPECT_FALSE(Covers(areas, {0, 0})) << "a slight change waits while another is drawn at once";
    EXPECT_THAT(Changes(), testing::IsEmpty()) << "what was drawn beside a slight change that waits";
}

// Each frame is drawn only where it changed, over what the frames before left, and must show what a frame drawn
// whole shows: no trace of where things were, and no light added twice where they overlap.
TEST_F(Redraw, APictureDrawnInPartsIsTheOneDrawnWhole) {
    Window window("", /*onScreen=*/false);
    Painter painter;
    const auto draw = [&](bool isStill) {
        engine.Step();
        painter.PaintScene();
        return window.Draw(painter, isStill);
    };
    auto& under = scene.Add<Sprite>("ui_chip");
    auto& over = scene.Add<Sprite>("ui_chip");
    auto& glow = scene.Add<Sprite>("ui_chip");
    glow.SetAdditive(true);
    glow.SetOpacity(0.6f);
    auto& label = scene.Add<Label>();
    label.SetText("12");
    for (int frame = 0; frame < 100 && draw(false);) ++frame;
    EXPECT_FALSE(draw(false)) << "a still scene is drawn again";

    const std::vector<std::function<void()>> changes{
        [&] {
            over.SetPosition({30, 20});
        },
        [&] {
            glow.SetPosition({10, -15});
        },
        [&] { under.SetOpacity(0.5f); },
        [&] { label.SetText("345"); },
        [&] { over.SetActive(false); },
        [&] {
            glow.SetScale(1.5f);
            glow.SetRotation(30);
        },
        [&] {
            under.SetX(0.1f);
            label.SetY(-60);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_TRUE(draw(false));
        // Until slight changes that waited are drawn too, with the ambient motion.
        for (int steps = 0; steps < ChangedAreas::MOST_STEPS_WAITED; steps += Time::IsAmbientFrame() ? 1 : 0) {
            draw(false);
        }
        ASSERT_TRUE(window.SavePicture(home.Path() / "parts.png"));
        EXPECT_TRUE(draw(true));
        ASSERT_TRUE(window.SavePicture(home.Path() / "whole.png"));
        EXPECT_TRUE(Files::Read(home.Path() / "parts.png").value() == Files::Read(home.Path() / "whole.png").value())
            << "after change " << i;
    }
}

// A page that the window is given anew, decoded again or with its mipmaps, is drawn again wherever it shows, though
// nothing on the screen moved.
TEST_F(Redraw, APictureGivenItsPixelsAnewIsDrawnAgain) {
    Window window("", /*onScreen=*/false);
    Painter painter;
    const auto draw = [&] {
        engine.Step();
        painter.PaintScene();
        return window.Draw(painter);
    };
    scene.Add<Sprite>("ui_chip");
    // Beside a page that stays as it was.
    scene.Add<Label>().SetText("12");
    for (int frame = 0; frame < 100 && draw();) ++frame;
    ASSERT_FALSE(draw());

    Atlas::Find("ui_chip")->texture->Release();
    EXPECT_TRUE(draw());
    for (int frame = 0; frame < 100 && draw();) ++frame;
    ASSERT_TRUE(window.SavePicture(home.Path() / "parts.png"));
    EXPECT_TRUE(window.Draw(painter, /*isStill=*/true));
    ASSERT_TRUE(window.SavePicture(home.Path() / "whole.png"));
    EXPECT_TRUE(Files::Read(home.Path() / "parts.png").value() == Files::Read(home.Path() / "whole.png").value());
}

}  // namespace
}  // namespace mv
