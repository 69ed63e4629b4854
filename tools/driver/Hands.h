// Steps an engine that has no window, and works it as a player would. What cannot be done in time throws.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scenes.h"

namespace mv {

class Button;
class Label;

// A node is named by its name, by "#Tag", or by "Popup/Row2/Buy": each name lies somewhere below the one before.
// Patience is in seconds of stepped time, which stands still while a request is under way.
class Hands {
public:
    static constexpr float PATIENCE = 20;

    explicit Hands(Engine& engine) : m_engine(&engine) {}

    void Step(int frames = 1);
    // Runs in place of the engine's step, to watch or measure frames; an empty one ends that.
    void SetFrameRunner(std::function<void(Engine&)> runner) { m_runFrame = std::move(runner); }
    // A runner for a window that someone watches: each frame is drawn, and lasts as long as a frame does.
    static void DrawInRealTime(Engine& engine);
    void Wait(float seconds);
    void WaitUntil(const std::function<bool()>& isDone, std::string_view what, float patience = PATIENCE);
    Node& WaitFor(std::string_view name, float patience = PATIENCE);
    void WaitForGone(std::string_view name, float patience = PATIENCE);
    // Until a label at or below that node contains the text.
    void ExpectText(std::string_view name, std::string_view text);

    // The active nodes of that name; null or empty when there is none.
    static std::vector<Node*> FindAll(std::string_view name);
    static Node* Find(std::string_view name);
    // Whether a touch on the node's middle would land on it, on its own child or on the button it is part of.
    static bool CanTouch(const Node& node);
    // The first node of that name that can be touched.
    static Node* FindTouchable(std::string_view name);
    // Waits until one can be touched and stands still, scrolling it into view if need be.
    Node& Reach(std::string_view name);

    void Tap(std::string_view name);
    void TapAt(Vec2 world);
    void Hold(std::string_view name, float seconds);
    void Drag(std::string_view from, std::string_view to, float holdSeconds = 0);
    void DragAt(Vec2 from, Vec2 to, float holdSeconds = 0, int frames = 12);
    void Swipe(Vec2 direction, Vec2 from = {0, 0});
    void Type(std::string_view text);
    // Taps a text field and replaces its text.
    void Fill(std::string_view field, std::string_view text);
    void Back();
    // Whether the touches that follow are made by a finger on a touch screen, rather than with the mouse.
    void UseFinger(bool byFinger) { m_byFinger = byFinger; }
    // The single steps of a touch; each takes a frame.
    void Press(Vec2 world);
    void MoveTo(Vec2 world);
    void Lift();

    void Shot(const std::filesystem::path& file);
    // The active nodes that have a name, with their texts and where the buttons are.
    static std::string Tree();
    // Visible labels that show a raw key, lack a glyph, or leave their box or the screen.
    static std::vector<std::string> LabelProblems();
    // Visible texts that lie over one another, or over the picture that goes with another element's text, with
    // nothing opaque between them.
    static std::vector<std::string> OverlappingTexts();
    // Visible texts that run under a picture of another element (a button, bar, icon or plate) that does not hold
    // them whole, with nothing opaque between them.
    static std::vector<std::string> TextsUnderPictures();
    // A text that something lies over, or the picture that goes with it.
    struct Covered {
        const Label* text;
        const Node* picture;
        std::string Describe() const;
    };
    // The visible texts that the node lies over, and the pictures that go with them, with nothing opaque between
    // them, but those of `besides`.
    static std::vector<Covered> TextsUnder(const Node& node, const Node& besides);

    Engine& GetEngine() const { return *m_engine; }

protected:
    Hands() = default;
    void SetEngine(Engine& engine) { m_engine = &engine; }

private:
    Engine* m_engine = nullptr;
    std::function<void(Engine&)> m_runFrame;
    Vec2 m_finger{0, 0};
    bool m_byFinger = false;
    // What the next press touches, for the write watch; empty for a bare position.
    std::string m_touched;
};

}  // namespace mv
