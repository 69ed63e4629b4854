/*
 * Registers `monkey`, which plays at random until its touches are used up or something throws. In
 * each round the faults may strike first; then the monkey waits for a button that works, notes the
 * screen, acts and lets some frames pass. Its choices come from a random stream of its own,
 * started from `--seed`. An error ends the run at once, with the number of the touch in its
 * message.
 */
#include <fmt/format.h>

#include <set>

#include "driver/Faults.h"
#include "driver/Players.h"
#include "driver/commands/Command.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/widgets/TextInput.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// Includes an empty text, marks that look like colour tags, Japanese with an emoji, and characters
// that mean something in a pattern.
constexpr std::array TEXTS{"Nova", "", "x", "^CFF0000FF<color=#00ff00>", "ほしぞら😀", "a@b.example", ".*($"};

// Touches at random, mostly where a button is.
class Monkey {
public:
    Monkey(Device& device, std::uint64_t seed) : m_device(device), m_random(seed) {}

    void Act() {
        // Starting the game again uses up the round without a touch.
        if (Application::IsQuitting()) return m_device.Relaunch();
        const std::vector<Button*> buttons = WaitForAWayOn();
        NoteScreen();
        const Vec2 target = Pick(buttons)->WorldBounds().Centre();
        // From 0 to 99. Without a focused text field, 72 in 100 are taps on the button, 6 taps
        // anywhere, 6 back, 9 swipes and 7 drags. With one, 70 type a text and only 2 tap the
        // button, while the rest stay as they are.
        const int roll = m_random.Range(0, 100);
        if (TextInput::Focused() && roll < 70)
            m_device.Type(Pick(TEXTS));
        else if (roll < 72)
            m_device.TapAt(target);
        else if (roll < 78)
            m_device.TapAt(Anywhere());
        else if (roll < 84)
            m_device.Back();
        else if (roll < 93)
            m_device.Swipe(DirectionAt(90.f * static_cast<float>(m_random.Range(0, 4))), target);
        else
            m_device.DragAt(target, Anywhere(), m_random.Range(0.f, 0.7f), 5);
        // Short pauses land touches in the middle of animations; long ones let the screens move on.
        m_device.Step(m_random.Range(0, 4) == 0 ? m_random.Range(0, 3) : m_random.Range(5, 30));
    }

    std::size_t ScreensSeen() const { return m_screens.size(); }

private:
    template <class List>
    const typename List::value_type& Pick(const List& list) {
        // The upper end is left out, so the index stays within the list. The list must not be
        // empty, which `WaitForAWayOn` ensures for the buttons.
        return list[m_random.Range(0, static_cast<int>(list.size()))];
    }

    // Positions are measured from the middle of the screen, hence the shift by a half: 0.75 lands
    // a quarter of the screen's size away from it.
    Vec2 Anywhere() { return Screen::Bounds().Size() * Vec2{m_random.Value() - 0.5f, m_random.Value() - 0.5f}; }

    // Buttons that nobody listens to are only blockers.
    static std::vector<Button*> LiveButtons() {
        std::vector<Button*> buttons = Scenes::Root().FindAll<Button>();
        std::erase_if(buttons, [](const Button* button) {
            if (!button->Clicked.HasSubscribers() && !button->Pressed.HasSubscribers()) return true;
            return !button->IsTouchable() || !Hands::CanTouch(*button);
        });
        return buttons;
    }

    // Never returns an empty list: it looks again every 15 frames and throws once twice the usual
    // patience has passed. The wait is counted in frames, not by the clock.
    std::vector<Button*> WaitForAWayOn() {
        constexpr int PAUSE = 15;
        for (float waited = 0; waited < 2 * Hands::PATIENCE; waited += PAUSE * Engine::FRAME_TIME) {
            if (std::vector<Button*> buttons = LiveButtons(); !buttons.empty()) return buttons;
            // The game may also quit during the wait, and would then show no button again without
            // a new start. The time already waited still counts.
            if (Application::IsQuitting()) m_device.Relaunch();
            m_device.Step(PAUSE);
        }
        throw std::runtime_error("There is no way on from this screen");
    }

    void NoteScreen() {
        // A popup lies over its scene, so its name counts as the screen. The set counts a screen
        // once, however often it is seen.
        const PopupUIBase* popup = PopupManager::Current().GetTopPopup();
        const std::string name = popup ? popup->Name() : Scenes::Top().Name();
        if (m_screens.insert(name).second) spdlog::info("The monkey has reached {}", name);
    }

    Device& m_device;
    RandomStream m_random;
    std::set<std::string> m_screens;
};

}  // namespace

DRIVER_COMMAND(monkey, "--taps N [--player new|rich] [--faults SHARE_OF_REQUESTS] [--kills CHANCE_PER_TOUCH]") {
    const EngineOptions options = arguments.ForEngine();
    const Faults::Chances chances = arguments.ForFaults();
    std::optional<Backend> own;
    // Declared before the device and the faults, `own` outlives both.
    Backend& backend = chances.kill > 0 ? own.emplace(Backend::Kind::Durable) : Backend::Shared();
    Device device(options);
    // Any value but "new" starts the veteran, as does leaving the option out.
    if (arguments.Text("player", "rich") == "new") {
        device.Launch(backend);
    } else {
        StartAsVeteran(device, "Nova", backend);
    }
    Faults faults(device, backend, chances, options.seed);
    Monkey monkey(device, options.seed);
    const int taps = arguments.Number("taps", 1000);
    for (int tap = 0; tap < taps; ++tap) {
        try {
            // Inside the `try`, so that an error while a fault strikes is also reported with its
            // touch.
            faults.Strike();
            monkey.Act();
        } catch (const std::exception& error) {
            // Has to come before the throw, which destroys the device and the screen with it.
            KeepEvidence(device);
            // Touches count from 0, so "At touch 0" is the first.
            throw std::runtime_error(fmt::format("At touch {}: {}", tap, error.what()));
        }
    }
    // Reached only when all touches went through.
    faults.CheckServer();
    return fmt::format("{} touches on {} screens, {} failed requests, {} kills", taps, monkey.ScreensSeen(),
                       faults.Failures(), faults.Kills());
}

}  // namespace mv
