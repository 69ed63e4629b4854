#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/ChangedAreas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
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
        painted = &engine.Paint();
        const std::span<const Rect> areas = changes.Compare(painted->Batches(), WholeScreen(), isAmbientStep);
        return {areas.begin(), areas.end()};
    }

    // Steps a frame and draws it into the window, where it changed; answers whether anything was drawn.
    bool StepAndDraw(Window& window, Painter& painter, bool isStill) {
        engine.Step();
        painter.PaintScene();
        return window.Draw(painter, isStill);
    }

    // Steps a frame, and gives where it differs from the last.
    std::vector<Rect> StepChanges() {
        engine.Step();
        return Changes(Time::IsAmbientFrame());
    }

    // Whether the window shows the frame last painted, with no slight change waiting.
    bool ShowsWhatIsPainted() const {
        return std::ranges::equal(painted->Batches(), changes.Shown(), [](const Batch& a, const Batch& b) {
            return a.vertices.size() == b.vertices.size() &&
                   std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
        });
    }

    // Floats up and down by one unit for ever, as a planet does.
    static Sprite& AddBobbing(Node& parent) {
        auto& planet = parent.Add<Sprite>("ui_chip");
        Tweens::MoveY(planet, 1, 2).SetRelative().SetLoops(FOREVER, Loop::Yoyo).SetEase(Ease::InOutSine).SetAmbient();
        return planet;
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
    const Painter* painted = nullptr;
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

// Slow ambient motion is drawn in steps too small to see, a few times a second with its steps, rather than at every
// frame; anything more goes out at once.
TEST_F(Redraw, SlightChangesWaitAFewAmbientStepsOrUntilTheyAddUp) {
    auto& star = scene.Add<Sprite>("ui_chip");
    Settle();
    // As its twinkle and its floating move it.
    const auto twinkle = [](const std::function<void()>& change) {
        const Time::AmbientMotion motion;
        change();
    };
    twinkle([&] { star.SetX(0.1f); });
    for (int frame = 0; frame < 10; ++frame) ASSERT_THAT(Changes(), testing::IsEmpty()) << "frame " << frame;
    for (int step = 1; step < ChangedAreas::MOST_STEPS_WAITED; ++step) {
        ASSERT_THAT(Changes(/*isAmbientStep=*/true), testing::IsEmpty()) << "step " << step;
    }
    EXPECT_TRUE(Covers(Changes(/*isAmbientStep=*/true), {0, 0}));

    twinkle([&] { star.SetX(0.2f); });
    EXPECT_THAT(Changes(), testing::IsEmpty());
    twinkle([&] { star.SetX(0.7f); });
    EXPECT_TRUE(Covers(Changes(), {0, 0})) << "steps that add up to more than a slight move";
    twinkle([&] { star.SetOpacity(0.995f); });
    EXPECT_THAT(Changes(), testing::IsEmpty());
    twinkle([&] { star.SetOpacity(0.9f); });
    EXPECT_TRUE(Covers(Changes(), {0, 0}));
    twinkle([&] { star.SetY(0.1f); });
    auto& other = star.Add<Sprite>("ui_chip");
    other.SetX(200);
    EXPECT_TRUE(Covers(Changes(), {200, 0})) << "a quad that came";

    Settle();
    twinkle([&] { star.SetX(0.5f); });
    other.SetY(40);
    std::vector<Rect> areas = Changes();
    EXPECT_TRUE(Covers(areas, {200, 40}));
    EXPECT_FALSE(Covers(areas, {0, 0})) << "a slight change waits while another is drawn at once";
    EXPECT_THAT(Changes(), testing::IsEmpty()) << "what was drawn beside a slight change that waits";
}

// Only ambient motion waits. Anything else that moves is drawn in the frame it moves, however slightly: the end of a
// slow ease-out, the last colour steps of a fade, and ambient things carried along by a scroll or the camera.
TEST_F(Redraw, MotionThatIsNotAmbientIsDrawnInTheFrameItMoves) {
    const std::vector<std::pair<const char*, std::function<Tween(Node&)>>> motions{
        {"a slow move that eases out",
         [](Node& stage) { return Tweens::MoveX(stage.Add<Sprite>("ui_chip"), 3, 1.5f); }},
        {"a slow fade", [](Node& stage) { return Tweens::Fade(stage.Add<Sprite>("ui_chip"), 0.9f, 1.5f); }},
        {"a bobbing planet on a scroll that comes to rest",
         [](Node& stage) {
             Node& content = stage.Add<Node>();
             AddBobbing(content);
             return Tweens::MoveY(content, 3, 1.5f);
         }},
        {"a bobbing planet under a camera that comes to rest",
         [](Node& stage) {
             AddBobbing(stage);
             return Tweens::MoveX(Scenes::Camera(), 3, 1.5f);
         }},
    };
    for (const auto& [motion, start] : motions) {
        Node& stage = scene.Add<Node>();
        const Tween tween = start(stage);
        do {
            StepChanges();
            ASSERT_TRUE(ShowsWhatIsPainted()) << motion << ", at " << tween.ElapsedFraction() << " of it";
        } while (tween.IsPlaying());
        stage.Destroy();
    }
}

// Ambient motion too slight to see waits a few of its steps, and is then drawn where it has got to.
TEST_F(Redraw, SlowAmbientMotionIsDrawnAFewTimesASecond) {
    // Beside it, in its draw call, a quad that a cover hides is left out, and must take its pace along.
    for (const bool besideWhatACoverHides : {false, true}) {
        SCOPED_TRACE(besideWhatACoverHides ? "beside what a cover hides" : "alone");
        Node& shown = scene.Add();
        if (besideWhatACoverHides) {
            shown.Add<Sprite>("ui_chip");
            shown.Add<Sprite>("ui_backdrop").SetSize({400, 400});
            shown.SetY(-100);
            ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
        }
        AddBobbing(shown.Add()).SetY(300);
        for (int frame = 0; frame < 10; ++frame) StepChanges();
        constexpr int STEPS = 30;
        int drawn = 0;
        int waiting = 0;
        for (int steps = 0; steps < STEPS; steps += Time::IsAmbientFrame() ? 1 : 0) {
            drawn += StepChanges().empty() ? 0 : 1;
            waiting += ShowsWhatIsPainted() ? 0 : 1;
        }
        EXPECT_GT(waiting, 0);
        EXPECT_LE(drawn, STEPS / ChangedAreas::MOST_STEPS_WAITED + 1);
        shown.Destroy();
        engine.Step();
        StepChanges();
    }
}

// Each frame is drawn only where it changed, over what the frames before left, and must show what a frame drawn
// whole shows: no trace of where things were, and no light added twice where they overlap.
TEST_F(Redraw, APictureDrawnInPartsIsTheOneDrawnWhole) {
    Window window("", /*onScreen=*/false);
    Painter painter;
    const auto draw = [&](bool isStill) { return StepAndDraw(window, painter, isStill); };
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

// Where two saved pictures differ: how many pixels do, and the first of them.
std::string Differences(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto load = [](const std::filesystem::path& file) {
        return Surface(SDL_ConvertSurfaceFormat(Surface(IMG_Load(file.c_str())).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    };
    const Surface one = load(a);
    const Surface other = load(b);
    if (!one || !other || one->w != other->w || one->h != other->h) return "pictures of different sizes";
    int count = 0;
    std::string first;
    for (int y = 0; y < one->h; ++y) {
        for (int x = 0; x < one->w; ++x) {
            const auto pixel = [x, y](const Surface& picture) {
                return static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
            };
            if (pixel(one) == pixel(other)) continue;
            if (count++ == 0)
                first = fmt::format(", the first at ({}, {}): {:08x} for {:08x}", x, y, pixel(one), pixel(other));
        }
    }
    return count == 0 ? "" : fmt::format("{} pixels differ{}", count, first);
}

// At any scale between 0.75 and 2 pixels a unit, an area drawn again covers every pixel that the quads drawn there lit
// the frame before, and draws each as a frame drawn whole does: a clipped list that scrolls by fractions of a unit
// with its thin thumb, a thin quad that moves by less than a pixel, and a quad over the window's last column that fades
// and goes.
TEST_F(Redraw, APictureDrawnInPartsIsTheOneDrawnWholeAtEveryScale) {
    Window window("", /*onScreen=*/false);
    Painter painter;
    const auto draw = [&](bool isStill) { return StepAndDraw(window, painter, isStill); };
    const float height = Screen::Height();
    std::vector<Vec2i> windows;
    for (const float scale : {0.75f, 1.05f, 1.33f, 1.5f, 1.77f, 2.f})
        windows.emplace_back(glm::round(Vec2(Screen::WIDTH, height) * scale));
    windows.emplace_back(673, 1196);
    for (const Vec2i& pixels : windows) {
        SCOPED_TRACE(fmt::format("a window of {} by {}", pixels.x, pixels.y));
        window.Resize(pixels);
        Node& stage = scene.Add<Node>();
        auto& list = stage.Add<Node>();
        list.SetMask(true);
        list.SetSize({300.4f, 401.3f});
        list.SetPosition({-120.3f, 100.45f});
        auto& rows = list.Add<Node>();
        for (int row = 0; row < 10; ++row) {
            auto& item = rows.Add<Sprite>("white");
            item.SetSize({280.5f, 47.3f});
            item.SetY(150 - static_cast<float>(row) * 53.7f);
            item.SetColor({0.2f + 0.08f * static_cast<float>(row), 0.6f, 1 - 0.08f * static_cast<float>(row), 1});
        }
        auto& thumb = list.Add<Sprite>("white");
        thumb.SetSize({2, 120});
        thumb.SetPosition({148.3f, 120});
        auto& thin = stage.Add<Sprite>("white");
        thin.SetSize({2, 489});
        thin.SetX(200.2f);
        auto& lastColumn = stage.Add<Sprite>("white");
        lastColumn.SetSize({30, 60});
        lastColumn.SetPosition({Screen::WIDTH / 2 - 3.4f, -300});
        lastColumn.SetColor({1, 0.9f, 0.1f, 1});
        draw(true);
        for (int frame = 0; frame < 100 && draw(false);) ++frame;

        const auto scroll = [&](float notches) {
            rows.SetY(rows.Position().y + notches * 13.37f);
            thumb.SetY(thumb.Position().y - notches * 7.1f);
        };
        const std::vector<std::pair<const char*, std::function<void()>>> frames{
            {"down a notch", [&] { scroll(1); }},
            {"down another", [&] { scroll(1); }},
            {"down a third", [&] { scroll(1); }},
            {"up a notch", [&] { scroll(-1); }},
            {"up another", [&] { scroll(-1); }},
            {"down by a fraction", [&] { scroll(0.31f); }},
            {"the thin quad on by a fraction", [&] { thin.SetX(thin.Position().x + 0.37f); }},
            {"on by another", [&] { thin.SetX(thin.Position().x + 0.37f); }},
            {"back by a third", [&] { thin.SetX(thin.Position().x - 0.53f); }},
            {"the last column fading", [&] { lastColumn.SetOpacity(0.5f); }},
            {"moving out by a fraction", [&] { lastColumn.SetX(lastColumn.Position().x + 0.6f); }},
            {"gone", [&] { lastColumn.SetActive(false); }},
        };
        for (const auto& [what, change] : frames) {
            change();
            ASSERT_TRUE(draw(false)) << what;
            ASSERT_TRUE(window.SavePicture(home.Path() / "parts.png"));
            ASSERT_TRUE(draw(true));
            ASSERT_TRUE(window.SavePicture(home.Path() / "whole.png"));
            EXPECT_EQ(Differences(home.Path() / "parts.png", home.Path() / "whole.png"), "") << what;
        }
        stage.Destroy();
    }
    Screen::SetHeight(height);
    Fonts::SetPixelsPerUnit(1);
    Texture::SetPixelsPerUnit(1);
}

// A page that the window is given anew, decoded again or with its mipmaps, is drawn again wherever it shows, though
// nothing on the screen moved.
// Whatever the window's size, the screen covers it to its last row and column; a window of a shape beyond the
// shortest or the tallest screen shows it whole, in the middle.
TEST(WindowFit, TheScreenCoversTheWindowToItsLastRowAtAnySize) {
    for (const Vec2i& pixels : {Vec2i(673, 1196), Vec2i(540, 960), Vec2i(611, 1100), Vec2i(1080, 2340),
                                Vec2i(1000, 1000), Vec2i(900, 1300), Vec2i(400, 1500)}) {
        SCOPED_TRACE(fmt::format("a window of {} by {}", pixels.x, pixels.y));
        const float shape = Screen::WIDTH * static_cast<float>(pixels.y) / static_cast<float>(pixels.x);
        const float height = std::clamp(std::round(shape), Screen::MIN_HEIGHT, Screen::MAX_HEIGHT);
        const Window::Fit fit = Window::FitScreen(pixels, height);
        const Vec2 end = fit.origin + Vec2(Screen::WIDTH, height) * fit.pixelsPerUnit;
        EXPECT_NEAR(fit.origin.x, Vec2(pixels).x - end.x, 2) << "in the middle";
        EXPECT_NEAR(fit.origin.y, Vec2(pixels).y - end.y, 2) << "in the middle";
        EXPECT_NEAR(fit.pixelsPerUnit.x, fit.pixelsPerUnit.y, fit.pixelsPerUnit.x * 0.002f) << "hardly stretched";
        if (shape >= Screen::MIN_HEIGHT && shape <= Screen::MAX_HEIGHT) {
            EXPECT_EQ(fit.origin, Vec2(0));
            EXPECT_NEAR(end.x, pixels.x, 1e-3f) << "to the last column";
            EXPECT_NEAR(end.y, pixels.y, 1e-3f) << "to the last row";
        }
    }
}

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
