// Node types that layouts name and no code calls, which is why they have no header.
#include <fmt/format.h>

#include "backend/ParseServerInitializer.h"
#include "backend/ParseUtils.h"
#include "engine/core/Time.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/TextInput.h"
#include "foundation/FileUtils.h"

namespace mv {
namespace {

// Keeps an anchored node inside the usable part of a very tall screen.
class AnchorConstraint : public Node {
    static constexpr float IPHONE_X_UPPER_LIMIT = 620;
    static constexpr float IPHONE_X_LOWER_LIMIT = -670;

    void LateUpdate() override {
        // From where the anchor alone would put it, so that it returns when the window shrinks again.
        const Vec2 anchored = WorldPosition() - Vec2(0, m_shift);
        m_shift = std::clamp(anchored.y, IPHONE_X_LOWER_LIMIT, IPHONE_X_UPPER_LIMIT) - anchored.y;
        SetWorldPosition(anchored + Vec2(0, m_shift));
    }

    float m_shift = 0;
};
MV_NODE_TYPE(AnchorConstraint);

// A text field that turns runs of blanks into one, unless it is a password or has "m_allowMultipleSpaces".
class InputTextMirror : public TextInput {
    void OnCreate() override {
        TextInput::OnCreate();
        if (Layout().Bool("m_allowMultipleSpaces", Layout().Bool("password"))) return;
        Changed.Subscribe(this, [this] {
            const std::string trimmed = FileUtils::TrimMultipleSpaces(Text());
            if (trimmed != Text()) SetText(trimmed);
        });
    }
};
MV_NODE_TYPE(InputTextMirror);

// Turns steadily, by "degreesPerSecond" of real time.
class SpinningSprite : public Sprite {
    void OnCreate() override { m_speed = Layout().Float("degreesPerSecond"); }
    void OnEnable() override { SetRotation(0); }
    void Update() override {
        if (const auto seconds = OwnSeconds(Time::RealDelta())) {
            const Time::AmbientMotion motion(IsAmbient());
            SetRotation(std::fmod(Rotation() + m_speed * *seconds, 360.f));
        }
    }

    float m_speed = 0;
};
MV_NODE_TYPE(SpinningSprite);

// Makes everything in it pulse for ever. Keys: "m_duration", "m_startFadeIn".
class FadingEffect : public Node {
    void OnCreate() override {
        const bool startsHidden = Layout().Bool("m_startFadeIn");
        if (startsHidden) SetOpacity(0);
        Tweens::FadeTree(*this, startsHidden ? 1 : 0, Layout().Float("m_duration", 0.5f))
            .SetEase(Ease::Linear)
            .SetLoops(FOREVER, Loop::Yoyo);
    }
};
MV_NODE_TYPE(FadingEffect);

// The game's version, and the build's name after it when it has one.
class VersionLabel : public Label {
    void OnCreate() override {
        const std::string name = ParseServerInitializer::_GetVersionName();
        SetText(fmt::format("v{}{}{}", ParseUtils::CURRENT_USER_VERSION, name.empty() ? "" : " ", name));
    }
};
MV_NODE_TYPE(VersionLabel);

}  // namespace
}  // namespace mv
