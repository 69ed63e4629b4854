// The HUD's turn plate, and the banners that sweep over the board.
#include "foundation/AudioManager.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/TweenUtils.h"
#include "game/effects/EffectManager.h"
#include "game/effects/RocketEffect.h"
#include "game/hud/GameTurnUI.h"
#include "game/hud/HUDManager.h"

namespace mv {
namespace {

constexpr float HUGE_SCALE = 10;
constexpr float OFF_SCREEN_X = 2000;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float ROCKET_DELAY = 0.1f;

constexpr float WARNING_ZOOM_SECONDS = 0.26f;
constexpr float WARNING_STAY_SECONDS = 1.76f;
constexpr float WARNING_MUSIC_FADE = 2.5f;

constexpr float BANNER_DROP = 300;
constexpr float BANNER_ZOOM_SECONDS = 0.3f;
constexpr float BANNER_FADE_SECONDS = 0.15f;
constexpr float BANNER_STAY_SECONDS = 1.5f;
// Longer than the win banner's own 0.3 + 1.5 + 0.3 = 2.1 s, so the banner is gone before the
// reported time is up.
constexpr float WIN_SECONDS = 2.5f;
constexpr float LOSS_SECONDS = 1.3f;
constexpr float LOSS_DIMMING = 0.6f;
// Includes the fade: 1.75 s at full opacity, then 0.25 s of fading.
constexpr float NOTICE_SECONDS = 2;
constexpr float NOTICE_FADE_SECONDS = 0.25f;

}  // namespace

void HUDManager::SetTurnLabel(int turn, bool autoLock, bool animated) {
    m_gameTurnUI->SetTurnLabel(turn, animated);
    // Locking comes second because setting the label switches the plate's taps off. Without
    // autoLock the plate just shows 0.
    if (turn == 0 && autoLock) m_gameTurnUI->Lock();
}

void HUDManager::HideTurnReward() { m_gameTurnUI->SetActive(false); }

void HUDManager::UnlockTurnReward() { m_gameTurnUI->Redeemed(); }

bool HUDManager::IsGameTurnPlateRevealed() const { return m_gameTurnUI->IsPlateRevealed(); }

void HUDManager::PlayRevealGameTurnPlate(float delay) {
    Node& banner = Child("NoMoreTurns");
    banner.SetActive(true);
    // The strip and the text start on opposite sides and meet in the middle after half a second.
    banner.Child("Strip").SetX(-OFF_SCREEN_X);
    banner.Child("Text").SetX(OFF_SCREEN_X);
    Tweens::MoveX(banner.Child("Strip"), 0, SLIDE_SECONDS);
    Tweens::MoveX(banner.Child("Text"), 0, SLIDE_SECONDS);
    // The rocket is made active just before the lid starts to roll, so it is there when the plate
    // opens. The end of the roll hides this banner and reports the lost game, through the
    // subscription made in OnCreate.
    After(delay, [this] {
        m_rocketEffect->SetActive(true);
        m_gameTurnUI->PlayRevealPlate(/*showReward=*/false);
    });
}

void HUDManager::PlayCloseGameTurnPlate() {
    Child("NoMoreTurns").SetActive(false);
    m_gameTurnUI->PlayClosePlate();
}

void HUDManager::PlayGameOverRocketEffect() {
    // Only starts the flight. The board explodes when the rocket raises its landing event, to
    // which OnCreate subscribed.
    After(ROCKET_DELAY, [this] { m_rocketEffect->PlayRocketAnimation(); });
}

float HUDManager::ShowLastWave() {
    AudioManager::Instance().StopBGM(/*animate=*/true, WARNING_MUSIC_FADE);
    AudioManager::Instance().PlayLoopSound(LoopAudio::FINAL_WAVE_WARNING);
    // Delayed by the zoom, so the shake begins as the warning reaches its normal size.
    EffectManager::Instance().ShakeCameraDelayed(120, 60, 0.5f, WARNING_ZOOM_SECONDS);

    Node& warning = Child("LastWave");
    warning.SetActive(true);
    warning.SetScale(HUGE_SCALE);
    // The warning shrinks into place by 0.26 s, stays until 2.02 s, then is stretched wide and
    // squashed flat until 2.28 s. The looping sound stops when the stay ends, before the last
    // zoom.
    Tweens::Sequence(warning)
        .Append(Tweens::Scale(warning, 1, WARNING_ZOOM_SECONDS))
        .AppendInterval(WARNING_STAY_SECONDS)
        .AppendCallback([] { AudioManager::Instance().StopLoopSound(LoopAudio::FINAL_WAVE_WARNING); })
        .Append(Tweens::Scale(warning, {HUGE_SCALE, 0}, WARNING_ZOOM_SECONDS))
        .OnComplete([&warning] { warning.SetActive(false); });
    // Gives 2.02 s, the moment when the warning starts to leave, not when it is gone.
    return WARNING_ZOOM_SECONDS + WARNING_STAY_SECONDS;
}

float HUDManager::PlayEndGameAnimation(bool win) {
    AudioManager::Instance().TuneDownBgm(0.3f, 0.4f);
    PlaySound(win ? Audio::WIN_GAME : Audio::GAME_OVER);

    auto& banner = Child<Sprite>("EndBanner");
    ToolkitExtension::SetLocalizedSprite(banner, win ? "ui_end_clear" : "ui_end_gameover");
    banner.SetActive(true);
    banner.SetScale(HUGE_SCALE);
    banner.SetY(BANNER_DROP);
    banner.SetAlpha(0);
    // The scale, the drop and the fade run side by side; the fade is over halfway through. Both
    // outcomes share this entrance.
    const Tween show = Tweens::Sequence(banner)
                           .Append(Tweens::Scale(banner, 1, BANNER_ZOOM_SECONDS))
                           .Join(Tweens::MoveY(banner, 0, BANNER_ZOOM_SECONDS))
                           .Join(Tweens::Fade(banner, 1, BANNER_FADE_SECONDS).SetEase(Ease::Linear));
    // A win adds the exit to the same sequence. After a loss the banner stays on the screen over
    // the dimmed board, and the returned time covers only the entrance and a pause.
    if (win) {
        show.AppendInterval(BANNER_STAY_SECONDS)
            .Append(Tweens::Scale(banner, {HUGE_SCALE, 0}, BANNER_ZOOM_SECONDS))
            .Join(Tweens::Fade(banner, 0, BANNER_FADE_SECONDS));
        return WIN_SECONDS;
    }
    auto& overlay = Child<Sprite>("EndOverlay");
    overlay.SetActive(true);
    Tweens::Fade(overlay, LOSS_DIMMING, BANNER_ZOOM_SECONDS).SetEase(Ease::Linear);
    return LOSS_SECONDS;
}

void HUDManager::ShowGameOverInstruction() {
    Node& instruction = Child("GameOverInstruction");
    instruction.SetActive(true);
    TweenUtils::FlashSpriteLoop(instruction.Child<Label>("Text"), 1, 0.4f, 0.8f);
}

void HUDManager::ShowNotice(const std::string& text) {
    Node& notice = Child("Notice");
    // The fade of an earlier notice would otherwise run on and hide the new text too soon.
    m_noticeFade.Kill();
    notice.Child<Label>("Text").SetText(text);
    // An earlier fade may have left the opacity at 0 or partway there.
    notice.SetOpacity(1);
    notice.SetActive(true);
    // In real time, as the game may stand still meanwhile.
    m_noticeFade = Tweens::Sequence(notice)
                       .AppendInterval(NOTICE_SECONDS - NOTICE_FADE_SECONDS)
                       .Append(Tweens::FadeTree(notice, 0, NOTICE_FADE_SECONDS))
                       .OnComplete([&notice] { notice.SetActive(false); })
                       .SetRealTime();
}

}  // namespace mv
