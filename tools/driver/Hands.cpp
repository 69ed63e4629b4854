/*
 * Works the game as a player's hand and eye would. Names are looked up in the scene tree, touches
 * and keys are pushed to Input, and they take effect as Step runs the engine's frames; waits are
 * counted in those frames. Reach stands before the named touches and waits until the target is at
 * rest and open to a finger. The checks of the layout change nothing: they walk the placed nodes,
 * gather the visible texts and pictures into a Sight, and compare their boxes by drawing order.
 * The nodes they and the finders point to belong to the scene, and a later step may remove them.
 */
#include "driver/Hands.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "driver/WriteWatch.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Placement.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/ScrollArea.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "parse/Http.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {
namespace {

// A leading '#' asks for the tag: "#gold" finds a node tagged "gold", whatever its name.
bool IsNamed(const Node& node, std::string_view name) {
    return name.starts_with('#') ? node.Tag() == name.substr(1) : node.Name() == name;
}

// Matches the path from its end upwards. Levels may be skipped: "Grid/List" finds a List at any
// depth below a Grid.
bool Matches(const Node& node, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    if (!IsNamed(node, path.substr(slash + 1))) return false;
    if (slash == std::string_view::npos) return true;
    // Goes on past an ancestor whose own upper path fails: for "A/B/C" a nearer B outside A does
    // not rule out a B further up that lies in A.
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (Matches(*above, path.substr(0, slash))) return true;
    }
    return false;
}

Vec2 MiddleOf(const Node& node) { return node.WorldBounds().Centre(); }

void ScrollIntoView(const Node& node) {
    ScrollArea* area = node.FindAncestor<ScrollArea>();
    if (!area || !area->IsScrollEnabled() || area->Contains(MiddleOf(node))) return;
    const Vec2 away = area->ToLocal(MiddleOf(node)) - area->LocalBounds().Centre();
    // Local y grows upwards while a vertical offset grows downwards, hence the minus: a node 300
    // below the centre has away.y = -300 and adds 300.
    area->SetOffset(area->Offset() + (area->IsHorizontal() ? away.x : -away.y));
}

// Gives the first reason that applies, for the message of a failed Reach. It looks at the first
// node of that name alone.
std::string Obstacle(std::string_view name) {
    const Node* node = Hands::Find(name);
    if (!node) return "there is none";
    if (!Input::IsEnabled()) return "touches are switched off";
    const std::vector<Button*> buttons = Input::ButtonsAt(MiddleOf(*node));
    return buttons.empty() ? "no button takes the touch" : "the touch lands on " + buttons.front()->Path();
}

// Plain unnamed nodes get no line, and their children take their depth, so the indentation shows
// the listed nodes' nesting. Inactive children are left out with all below them.
void Describe(Node& node, int depth, std::string& lines) {
    const auto* label = dynamic_cast<Label*>(&node);
    const auto* button = dynamic_cast<Button*>(&node);
    const bool isListed = !node.Name().empty() || label || button;
    if (isListed) {
        lines += std::string(std::size_t{2} * depth, ' ') + node.Name();
        if (!node.Tag().empty()) lines += " #" + node.Tag();
        if (label) lines += " \"" + label->Text() + "\"";
        if (button) {
            lines += fmt::format(" [{:.0f},{:.0f}{}]", MiddleOf(node).x, MiddleOf(node).y,
                                 Hands::CanTouch(node) ? "" : " blocked");
        }
        lines += '\n';
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (node.ChildAt(i).IsActive()) Describe(node.ChildAt(i), depth + (isListed ? 1 : 0), lines);
    }
}

// Null means no problem. A label with several gets the first, in the order of the tests.
const char* ProblemOf(const Label& label, const Placement& place) {
    if (label.Text().find(Language::MISSING_MARKER) != std::string::npos) return "shows a key";
    // What another player writes may be of a script that no font of the game has, which draws as "?"; no text of the
    // game's own may lack a glyph.
    if (label.HasMissingGlyph() && !label.Style().literal) return "lacks a glyph";
    if (label.Overflows()) return "leaves its box";
    const Rect text = place.world.Apply(label.TextBounds());
    // The sides alone are checked, with one unit to spare: where the visible part ends at 640, a
    // text that ends at 640.5 passes and one at 642 does not.
    const bool isCutBySide = text.min.x < place.visible.min.x - 1 || text.max.x > place.visible.max.x + 1;
    const bool isMostlyShown = place.visible.Contains(text.Centre());
    // A text whose middle is out of view counts as being elsewhere, not as cut, and a scroll area
    // cuts its content as a matter of course.
    return isCutBySide && isMostlyShown && !label.FindAncestor<ScrollArea>() ? "leaves the screen" : nullptr;
}

// A text box shown on screen, or a picture.
struct Shown {
    Placement place;
    // In world units, cut to the part that is visible.
    Rect box;
};

// Overlaps of less than this, in units, are the outlines of neighbouring texts and pictures.
constexpr float TEXT_OVERLAP = 3;
// The least product of a picture's own alpha and its place's opacity that hides what is behind:
// 0.95 in a place of 0.9 gives 0.855, which does not.
constexpr float OPAQUE = 0.9f;

// Measures the drawn text, not the label's box, so an empty margin overlaps nothing. Nothing comes
// back for a text that is empty, fully transparent or wholly cut away.
std::optional<Rect> ShownText(const Label& label, const Placement& place) {
    if (label.Text().empty() || label.Alpha() * place.opacity <= 0) return std::nullopt;
    const Rect box = place.world.Apply(label.TextBounds()).Intersection(place.visible);
    return box.IsEmpty() ? std::nullopt : std::optional(box);
}

std::optional<Shown> ShownPicture(const Node& node, const Placement& place) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (!sprite || sprite->SpriteName().empty() || sprite->Alpha() * place.opacity <= 0) return std::nullopt;
    const Rect box = place.world.Apply(node.LocalBounds()).Intersection(place.visible);
    return box.IsEmpty() ? std::nullopt : std::optional(Shown{place, box});
}

bool IsOpaque(const Shown& picture) {
    // The cast relies on ShownPicture, which lets nothing but sprites in.
    return static_cast<const Sprite&>(*picture.place.node).Alpha() * picture.place.opacity >= OPAQUE;
}

// The picture that goes with a shown text, which is read with it.
struct TextPicture {
    Shown shown;
    // The label that names this picture as its own, kept for the messages.
    const Label* text;
};

// The texts and pictures on screen, in drawing order.
struct Sight {
    std::vector<Shown> texts;
    std::vector<Shown> pictures;
    std::vector<TextPicture> textPictures;
};

// Pairs a label with its picture when that picture is itself in sight. It needs the finished list
// of pictures, so it runs after the walk: a picture may be placed later than its label.
void FindTextPictures(Sight& sight) {
    for (const Shown& text : sight.texts) {
        const auto& label = static_cast<const Label&>(*text.place.node);
        const Node* picture = label.Picture();
        const auto shown =
            std::ranges::find(sight.pictures, picture, [](const Shown& each) { return each.place.node; });
        if (picture && shown != sight.pictures.end()) sight.textPictures.push_back({*shown, &label});
    }
}

Sight TakeSight(const Node* besides = nullptr) {
    Sight sight;
    PlaceAllNodes([&](const Placement& place) {
        // Leaves out the whole subtree, its pictures too, so nothing in it can count as a cover in
        // IsHidden.
        if (besides && place.node->IsDescendantOf(*besides)) return place.opacity > 0;
        if (const auto* label = dynamic_cast<const Label*>(place.node)) {
            if (const std::optional<Rect> box = ShownText(*label, place)) sight.texts.push_back({place, *box});
        } else if (std::optional<Shown> picture = ShownPicture(*place.node, place)) {
            sight.pictures.push_back(*picture);
        }
        return place.opacity > 0;
    });
    FindTextPictures(sight);
    return sight;
}

// A text of the widget that a picture belongs to, a badge on a button's glyph say, lies over it by design.
bool IsOfPicturesWidget(const Node& text, const TextPicture& picture) {
    // The picture's direct parent stands for the widget; a picture without a parent exempts no
    // text.
    const Node* widget = picture.shown.place.node->Parent();
    return widget && text.IsDescendantOf(*widget);
}

bool IsSignificant(const Rect& overlap) {
    // Both sides of the overlap must reach the limit: 200 by 2.5 is an outline, 4 by 3 is a real
    // overlap.
    return !overlap.IsEmpty() && glm::min(overlap.Size().x, overlap.Size().y) >= TEXT_OVERLAP;
}

// Something opaque in front of the lower one, and so between the two or in front of both, hides where they meet.
bool IsHidden(const Sight& sight, const Shown& below, const Shown& above, const Rect& overlap) {
    // One cover must hold the whole overlap; two that hide half of it each do not count. The upper
    // element is excluded, as it would otherwise hide the very overlap that is being checked.
    return std::ranges::any_of(sight.pictures, [&](const Shown& cover) {
        return cover.place.node != above.place.node && below.place.IsBehind(cover.place) && IsOpaque(cover) &&
               cover.box.Contains(overlap);
    });
}

// A popup and what lies on it are drawn as one; what another popup covers of them is hidden whole or not at all.
const Node* WindowOf(const Node& node) {
    // Outside a popup the topmost ancestor serves as the window, so nodes under one root belong
    // together.
    if (const auto* popup = node.FindAncestor<PopupUIBase>()) return popup;
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return root;
}

// A light drawn additively or see-through hides nothing and is no element of its own.
bool IsSeeThrough(const Shown& picture) {
    const auto& sprite = static_cast<const Sprite&>(*picture.place.node);
    return sprite.IsAdditive() || !IsOpaque(picture);
}

// On a layer or in an order above the other's, so drawn over the rest by design: a tip's balloon, a banner.
bool IsRaisedAbove(const Placement& raised, const Placement& other) {
    // The layer decides first and the order only between equals: layer 2 with order 0 is above
    // layer 1 with order 9.
    return std::tie(raised.layer, raised.order) > std::tie(other.layer, other.order);
}

// A plate, a bar or a box: a picture behind another text that holds it whole.
bool HoldsAnotherText(const Sight& sight, const Shown& picture, const Shown& text) {
    return std::ranges::any_of(sight.texts, [&](const Shown& other) {
        // Tells the text from the others by its address, so the caller must pass the element of
        // `sight.texts` itself; a copy would count as another text.
        return &other != &text && picture.place.IsBehind(other.place) && picture.box.Contains(other.box);
    });
}

// A text may lie over any picture: what it hides of another text, the check of texts over texts finds. Under it may
// lie its own ground and a picture laid beside it (a portrait under its level), but no button, plate or bar, nor
// anything of another element, unless that is see-through or raised to be drawn over the rest.
bool MayNotLieUnder(const Sight& sight, const Shown& text, const Shown& picture) {
    const Node& label = *text.place.node;
    const Node& other = *picture.place.node;
    if (!text.place.IsBehind(picture.place) || IsSeeThrough(picture) || IsRaisedAbove(picture.place, text.place)) {
        return false;
    }
    // A label inside the picture's node has that picture as its own ground.
    if (label.IsDescendantOf(other)) return false;
    // What is left is allowed only to a plain picture with the same parent as the label.
    return other.Parent() != label.Parent() || dynamic_cast<const Button*>(&other) ||
           HoldsAnotherText(sight, picture, text);
}

std::optional<std::string> RunningUnder(const Sight& sight, const Shown& text, const Shown& picture) {
    const Rect overlap = text.box.Intersection(picture.box);
    // A picture that holds the text whole is passed over: the check looks for texts that are
    // partly cut.
    if (!IsSignificant(overlap) || picture.box.Contains(text.box)) return std::nullopt;
    if (WindowOf(*text.place.node) != WindowOf(*picture.place.node)) return std::nullopt;
    if (!MayNotLieUnder(sight, text, picture) || IsHidden(sight, text, picture, overlap)) return std::nullopt;
    const auto& label = static_cast<const Label&>(*text.place.node);
    return fmt::format("{} \"{}\" runs under {}", label.Path(), label.Text(), picture.place.node->Path());
}

// A text over the picture that goes with another element's text, which the picture's widget does not hold.
std::optional<std::string> OverAnothersPicture(const Sight& sight, const Shown& text, const TextPicture& picture) {
    const Rect overlap = text.box.Intersection(picture.shown.box);
    if (!IsSignificant(overlap) || IsOfPicturesWidget(*text.place.node, picture)) return std::nullopt;
    // The order is the reverse of RunningUnder's: here the picture is the lower one and the text
    // lies over it.
    if (!picture.shown.place.IsBehind(text.place) || IsHidden(sight, picture.shown, text, overlap)) return std::nullopt;
    const auto& label = static_cast<const Label&>(*text.place.node);
    return fmt::format("{} \"{}\" lies over the picture of {} \"{}\"", label.Path(), label.Text(), picture.text->Path(),
                       picture.text->Text());
}

}  // namespace

// Requests under way are finished before each frame, so a slow server costs real time but no
// frames, and a wait spans the same game time on a slow machine.
void Hands::Step(int frames) {
    for (parse::Http& http = parse::Http::Instance(); frames > 0; --frames) {
        while (http.IsBusy()) {
            http.WaitForProgress();
            http.Poll();
        }
        // A frame function takes the place of the plain step and must step the engine itself, as
        // DrawInRealTime does.
        m_runFrame ? m_runFrame(*m_engine) : m_engine->Step();
    }
}

void Hands::DrawInRealTime(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    // Kept between calls, since each frame's due time builds on the one before.
    static Clock::time_point next = Clock::now();
    engine.TakeWindowInput();
    engine.Step();
    engine.Paint();
    engine.Submit();
    // A late frame is not made up for: if the next was due at 100 ms and it is already 150, the
    // count starts again from 150 instead of rushing through frames.
    next =
        std::max(next + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Engine::FRAME_TIME)),
                 Clock::now());
    std::this_thread::sleep_until(next);
}

// The time is rounded to whole frames, and zero seconds run none.
void Hands::Wait(float seconds) { Step(RoundToInt(seconds / Engine::FRAME_TIME)); }

void Hands::WaitUntil(const std::function<bool()>& isDone, std::string_view what, float patience) {
    // The condition is tested before the first frame and again after the last, so one that already
    // holds costs no frame. Patience is game time, not time on the clock.
    for (int left = RoundToInt(patience / Engine::FRAME_TIME); !isDone(); --left) {
        if (left <= 0) throw std::runtime_error(fmt::format("Waited {} s in vain for {}", patience, what));
        Step();
    }
}

// Being in the tree is enough here, even behind something else or off screen; Reach is for what
// must be touched.
Node& Hands::WaitFor(std::string_view name, float patience) {
    WaitUntil([name] { return Find(name) != nullptr; }, name, patience);
    return *Find(name);
}

void Hands::WaitForGone(std::string_view name, float patience) {
    WaitUntil([name] { return !Find(name); }, fmt::format("{} to go", name), patience);
}

void Hands::ExpectText(std::string_view name, std::string_view text) {
    std::string shown;
    const auto isShown = [&] {
        shown.clear();
        for (Node* node : FindAll(name)) {
            // Each text is put in quotes, and the search is for a part of the whole: 5 is also
            // found in "15", while a 5 passed with its quotes is found in a label that reads just
            // that.
            for (const Label* label : node->FindAll<Label>()) shown += "\"" + label->Text() + "\" ";
        }
        return shown.find(text) != std::string::npos;
    };
    try {
        WaitUntil(isShown, "");
    } catch (const std::runtime_error&) {
        // Replaces the bare time-out by what the labels showed at the last look, which `shown`
        // still holds.
        throw std::runtime_error(fmt::format("{} does not show \"{}\" but {}", name, text, shown));
    }
}

std::vector<Node*> Hands::FindAll(std::string_view name) {
    std::vector<Node*> found;
    Scenes::Root().Walk([&](Node& node) {
        if (Matches(node, name)) found.push_back(&node);
    });
    return found;
}

Node* Hands::Find(std::string_view name) {
    const std::vector<Node*> found = FindAll(name);
    return found.empty() ? nullptr : found.front();
}

bool Hands::CanTouch(const Node& node) {
    // Screen bounds know no camera, so its position is taken off the world point first.
    if (!Input::IsEnabled() || !Screen::Bounds().Contains(MiddleOf(node) - Scenes::Camera().Position())) return false;
    const std::vector<Button*> buttons = Input::ButtonsAt(MiddleOf(node));
    if (buttons.empty()) return false;
    const Node& front = *buttons.front();
    const bool isPartOfFront = node.IsDescendantOf(front) && !dynamic_cast<const Button*>(&node);
    // The front button may be the node, lie inside it, or be the button that the node is a plain
    // part of, such as its caption. A button nested in the front one counts as blocked, for the
    // touch would go to the outer one.
    return &front == &node || front.IsDescendantOf(node) || isPartOfFront;
}

// Several nodes may share a name, so a blocked first one does not hide a later one that can be
// touched.
Node* Hands::FindTouchable(std::string_view name) {
    for (Node* node : FindAll(name)) {
        if (CanTouch(*node)) return node;
    }
    return nullptr;
}

Node& Hands::Reach(std::string_view name) {
    // Idle bobbing is slower than this, and sliding in faster.
    constexpr float RESTING_STEP = 1.5f;
    std::optional<Vec2> lastSeen;
    for (int left = RoundToInt(PATIENCE / Engine::FRAME_TIME); left > 0; --left, Step()) {
        Node* node = FindTouchable(name);
        // Two sightings a frame apart must lie close together, so at least one frame passes before
        // an answer. A tap on something still sliding would miss it.
        if (node && lastSeen && glm::distance(*lastSeen, MiddleOf(*node)) < RESTING_STEP) return *node;
        lastSeen = node ? std::optional(MiddleOf(*node)) : std::nullopt;
        // Scrolling is tried while no node of that name can be touched. `lastSeen` is empty by
        // then, so the node must come to rest again after the scroll.
        if (const Node* hidden = node ? nullptr : Find(name)) ScrollIntoView(*hidden);
    }
    throw std::runtime_error(fmt::format("Cannot touch {}: {}", name, Obstacle(name)));
}

void Hands::Press(Vec2 world) {
    // The watch begins before the event is pushed, so what the touch writes is put down to it. The
    // name that Tap, Hold or Drag left is used up here, and a later bare touch goes by its
    // coordinates.
    WriteWatch::Begin(m_touched.empty() ? fmt::format("A touch at ({:.0f}, {:.0f})", world.x, world.y)
                                        : std::exchange(m_touched, {}));
    // The finger is kept in screen coordinates, so a camera that moves during the touch does not
    // move it.
    m_finger = world - Scenes::Camera().Position();
    Input::Push({.kind = InputEvent::Kind::Down, .position = m_finger, .byFinger = m_byFinger});
    Step();
}

void Hands::MoveTo(Vec2 world) {
    m_finger = world - Scenes::Camera().Position();
    Input::Push({InputEvent::Kind::Move, m_finger});
    Step();
}

void Hands::Lift() {
    // Lifts where the finger last was, which is why it takes no position.
    Input::Push({InputEvent::Kind::Up, m_finger});
    Step();
}

void Hands::Tap(std::string_view name) {
    const Vec2 middle = MiddleOf(Reach(name));
    // Set after Reach, so that a Reach that throws leaves no name behind for the next touch.
    m_touched = fmt::format("A tap on {}", name);
    TapAt(middle);
}

// Down and up fall in separate frames, so the game sees the finger resting for one.
void Hands::TapAt(Vec2 world) {
    Press(world);
    Lift();
}

void Hands::Hold(std::string_view name, float seconds) {
    const Vec2 middle = MiddleOf(Reach(name));
    m_touched = fmt::format("Holding {}", name);
    Press(middle);
    Wait(seconds);
    Lift();
}

void Hands::Drag(std::string_view from, std::string_view to, float holdSeconds) {
    const Vec2 start = MiddleOf(Reach(from));
    // The goal need only exist, not be open to touch. Both points are taken before the press, so a
    // goal that moves during the drag is not followed.
    const Vec2 end = MiddleOf(WaitFor(to));
    m_touched = fmt::format("A drag of {} to {}", from, to);
    DragAt(start, end, holdSeconds);
}

void Hands::DragAt(Vec2 from, Vec2 to, float holdSeconds, int frames) {
    Press(from);
    Wait(holdSeconds);
    // Counts from 1, so the last move ends exactly on the goal: four frames stop at 1/4, 1/2, 3/4
    // and 1.
    for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Lift();
}

// The direction's length counts: a unit vector travels 140 units, in four moves and without a
// hold.
void Hands::Swipe(Vec2 direction, Vec2 from) { DragAt(from, from + direction * 140.f, 0, 4); }

void Hands::Type(std::string_view text) {
    WriteWatch::Begin(fmt::format("Typing \"{}\"", text));
    Input::Push({.kind = InputEvent::Kind::Text, .text = std::string(text)});
    Step();
}

void Hands::Fill(std::string_view field, std::string_view text) {
    Tap(field);
    if (!TextInput::Focused()) throw std::runtime_error(fmt::format("{} is no text field", field));
    // Counts characters, not bytes: "é" takes two bytes in UTF-8 but one backspace. The presses
    // wait in the queue and are taken in Type's step, ahead of the new text.
    for (std::size_t left = Utf8::Decode(TextInput::Focused()->Text()).size(); left > 0; --left) {
        Input::Push({InputEvent::Kind::Backspace});
    }
    Type(text);
}

void Hands::Back() {
    WriteWatch::Begin("The back key");
    Input::Push({InputEvent::Kind::Back});
    Step();
}

void Hands::Shot(const std::filesystem::path& file) {
    if (!m_engine->SaveScreenshot(file)) throw std::runtime_error(file.string() + " cannot be written");
}

std::string Hands::Tree() {
    std::string lines;
    Describe(Scenes::Root(), 0, lines);
    return lines;
}

std::vector<std::string> Hands::LabelProblems() {
    std::vector<std::string> problems;
    PlaceAllNodes([&](const Placement& place) {
        const auto* label = dynamic_cast<Label*>(place.node);
        // Fully transparent labels are skipped, and each other label adds one problem at most.
        if (const char* problem = label && label->Alpha() > 0 ? ProblemOf(*label, place) : nullptr) {
            problems.push_back(fmt::format("{} {}: \"{}\"", label->Path(), problem, label->Text()));
        }
        return place.opacity > 0;
    });
    return problems;
}

std::string Hands::Covered::Describe() const {
    // A set `picture` means that the text's picture is covered, and null that the text itself is.
    return picture ? fmt::format("the picture of \"{}\" of {}", text->Text(), text->Path())
                   : fmt::format("\"{}\" of {}", text->Text(), text->Path());
}

std::vector<Hands::Covered> Hands::TextsUnder(const Node& node, const Node& besides) {
    // Stays empty when the node is not among the placed ones, and then nothing is reported under
    // it.
    std::optional<Shown> above;
    PlaceAllNodes([&](const Placement& place) {
        if (place.node == &node)
            above = Shown{place, place.world.Apply(node.LocalBounds()).Intersection(place.visible)};
        return place.opacity > 0;
    });
    std::vector<Covered> under;
    if (!above) return under;
    // `besides` names what may cover texts or be covered without counting, such as the element
    // that the node belongs to.
    const Sight sight = TakeSight(&besides);
    const auto isUnder = [&](const Shown& shown) {
        const Rect overlap = shown.box.Intersection(above->box);
        return IsSignificant(overlap) && shown.place.IsBehind(above->place) && !IsHidden(sight, shown, *above, overlap);
    };
    for (const Shown& text : sight.texts) {
        if (isUnder(text)) under.push_back({static_cast<const Label*>(text.place.node), nullptr});
    }
    for (const TextPicture& picture : sight.textPictures) {
        if (isUnder(picture.shown)) under.push_back({picture.text, picture.shown.place.node});
    }
    return under;
}

std::vector<std::string> Hands::OverlappingTexts() {
    Sight sight = TakeSight();
    // Sorted from back to front, so in each pair below the first is the lower text, as IsHidden
    // and the message expect. The text pictures hold copies and label pointers, so the sort does
    // not upset them.
    std::ranges::sort(sight.texts, [](const Shown& a, const Shown& b) { return a.place.IsBehind(b.place); });
    std::vector<std::string> problems;
    for (std::size_t a = 0; a < sight.texts.size(); ++a) {
        for (std::size_t b = a + 1; b < sight.texts.size(); ++b) {
            const Rect overlap = sight.texts[a].box.Intersection(sight.texts[b].box);
            if (!IsSignificant(overlap) || IsHidden(sight, sight.texts[a], sight.texts[b], overlap)) continue;
            const auto& below = static_cast<const Label&>(*sight.texts[a].place.node);
            const auto& above = static_cast<const Label&>(*sight.texts[b].place.node);
            problems.push_back(
                fmt::format("{} \"{}\" lies over {} \"{}\"", above.Path(), above.Text(), below.Path(), below.Text()));
        }
    }
    // The second pass finds texts that spare another text but lie over the picture read with it.
    for (const Shown& text : sight.texts) {
        for (const TextPicture& picture : sight.textPictures) {
            if (std::optional<std::string> over = OverAnothersPicture(sight, text, picture)) problems.push_back(*over);
        }
    }
    return problems;
}

std::vector<std::string> Hands::TextsUnderPictures() {
    const Sight sight = TakeSight();
    std::vector<std::string> problems;
    for (const Shown& text : sight.texts) {
        // Goes through the pairs by reference, as HoldsAnotherText needs. A text cut by several
        // pictures is reported once for each.
        for (const Shown& picture : sight.pictures) {
            if (std::optional<std::string> under = RunningUnder(sight, text, picture)) problems.push_back(*under);
        }
    }
    return problems;
}

}  // namespace mv
