/*
 * Turns a vertical drag into a row of parts that lock one after another, then plays the opening.
 * Update feeds pointer travel to LowerParts or RaiseParts while the plate is held, and springs the
 * parts back after a release. m_lockedIndex is the shared key: parts below it are locked and stay
 * put, the part at that index is the next to lock, and the rest move along with it. When it
 * reaches the part count, RevealCardPlate takes over, and the card stack's events are passed on to
 * the owner. Call Reset before the plate is used for another pack.
 */
#include "collection/packs/CardPlate.h"

#include "collection/packs/CardStack.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/particles/Particles.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "ui/widgets/PowerIndicatorUI.h"

namespace mv {
namespace {

// By `CARD_PLATE_TYPE`.
constexpr std::array ART_LETTERS{"a", "b", "c", "d"};
constexpr float SPRING_BACK_SPEED = 700;
constexpr float SNAP_DISTANCE = 16;
constexpr float GLOW_IN = 0.5f;
constexpr float GLOW_OUT = 0.25f;
// 0.5 + 0.25 + 0.2 = 0.95 seconds, so the last glow has faded before the casing disappears.
constexpr float REVEAL_DELAY = GLOW_IN + GLOW_OUT + 0.2f;
constexpr float REVEAL_DURATION = 0.45f;
constexpr float AFTER_REVEAL_DELAY = 0.2f;
constexpr float REVEAL_X_GAP = 40;
constexpr float EXIT_X = 500;
constexpr float LABEL_DURATION = 0.25f;
constexpr float LABEL_RISE = 100;

// The left half, then the right.
std::array<Sprite*, 2> Halves(Node& part) { return {&part.Child<Sprite>("Left"), &part.Child<Sprite>("Right")}; }

}  // namespace

MV_NODE_TYPE(CardPlate);

void CardPlate::OnCreate() {
    m_parts = NumberedChildren("Part");
    m_glowCardPlates = NumberedChildren<Sprite>("Glow");
    m_touchInput = &Child<Button>("Handle");
    m_trackLights = &Child<PowerIndicatorUI>("TrackLights");
    m_stack = &Child<CardStack>("Stack");
    m_guildChestPointLabel = &Child<Label>("GuildPoints");
    // The gap must be negative: parts rest at y 0 and lock below it, and LowerParts compares on
    // that basis.
    m_lockedGap = Layout().Float("m_lockedGap");

    m_touchInput->Pressed.Subscribe(this, &CardPlate::OnCardPlateDown);
    m_touchInput->Released.Subscribe(this, &CardPlate::OnCardPlateReleased);
    m_stack->CardRevealed.Subscribe(this, [this] { CardRevealedCallback.Raise(); });
    m_stack->Ended.Subscribe(this, [this] { CardPlateEndedCallback.Raise(); });
    m_stack->LastCardDismissed.Subscribe(this, [this] { Tweens::Fade(*m_guildChestPointLabel, 0, LABEL_DURATION); });
    Reset();
}

void CardPlate::Reset() {
    m_trackLights->StopAnim();
    Child("Casing").SetActive(true);
    Child("Core").SetActive(false);
    m_lockedIndex = 0;
    m_motion = Motion::Resting;
    for (Node* part : m_parts) {
        part->SetY(0);
        // The reveal sends the halves off to the sides, so their x comes back from the layout.
        for (Sprite* half : Halves(*part)) half->SetX(half->Layout().Vector("pos").x);
    }
}

void CardPlate::PrepareCardPlate(PowerCardList cards, int guildChestPoint) {
    m_guildChestPoint = guildChestPoint;
    m_guildChestPointLabel->SetActive(false);
    m_stack->SetCards(std::move(cards));
}

void CardPlate::SetPlateType(int count, bool isLegendary) {
    // Counts other than 3 and 5 get the small pack's art.
    CARD_PLATE_TYPE pack = CARD_PLATE_TYPE::SMALL_PACK;
    if (count == 3) pack = CARD_PLATE_TYPE::RARE_PACK;
    if (count == 5) pack = CARD_PLATE_TYPE::SUPREME_PACK;
    SetPlateType(pack, isLegendary);
}

void CardPlate::SetPlateType(CARD_PLATE_TYPE pack, bool isLegendary) {
    const char* letter = isLegendary ? "legend" : ART_LETTERS.at(ToIndex(pack));
    for (int i = 0; i < PartCount(); ++i) {
        for (Sprite* half : Halves(*m_parts[i])) half->SetSprite(fmt::format("cardpack_{}_0{}", letter, i + 1));
    }
    const std::string fittings = isLegendary ? "cardpack_legend" : "cardpack";
    for (Sprite* back : NumberedChildren<Sprite>("BackPart")) back->SetSprite(fittings + "_backpart");
    for (Sprite* glow : m_glowCardPlates) glow->SetSprite(fittings + "_backpart_glow");
    for (Sprite* light : m_trackLights->NumberedChildren<Sprite>("Light")) light->SetSprite(fittings + "_track_light");
    Child<Particles>("LockSparks").SetEffect(isLegendary ? "collection/Cards#GoldLock" : "collection/Cards#Lock");
}

void CardPlate::SetEnabled(bool enabled) { m_touchInput->SetTouchable(enabled); }

void CardPlate::ShowTrackLights() { m_trackLights->PlayAnim(); }

void CardPlate::OnCardPlateDown() {
    m_motion = Motion::Dragged;
    // Taken at the press, so the first frame of the drag measures travel from here and not from an
    // older touch.
    m_lastTouchY = Input::Pointer().y;
    PlaySound(Audio::CARDPLATE_TOUCH);
}

void CardPlate::OnCardPlateReleased() {
    // Once the reveal has set the motion to Resting, letting go must not spring the parts back.
    if (m_motion != Motion::Dragged) return;
    m_motion = Motion::SpringingBack;
    SetEnabled(false);
}

void CardPlate::Update() {
    if (m_motion == Motion::SpringingBack) {
        SpringBack();
    } else if (m_motion == Motion::Dragged) {
        // Travel since the last frame, positive upwards: a pointer going from 300 to 280 gives
        // -20, which lowers the parts by 20.
        const float travel = Input::Pointer().y - std::exchange(m_lastTouchY, Input::Pointer().y);
        if (travel > 0) RaiseParts(travel);
        if (travel < 0) LowerParts(-travel);
    }
}

void CardPlate::SpringBack() {
    // Runs each frame until no part is locked and the first is back at 0. While a part is locked
    // the speed is 700 units a second, and after that 1400. Touch, switched off at the release,
    // returns at the end.
    if (m_lockedIndex > 0 || m_parts.front()->Position().y < 0) {
        RaiseParts(SPRING_BACK_SPEED * Time::Delta() * (m_lockedIndex > 0 ? 1.f : 2.f));
        return;
    }
    m_motion = Motion::Resting;
    if (!m_trackLights->IsActive()) ShowTrackLights();
    SetEnabled(true);
}

// Moves the unlocked parts up, none higher than the part before it, and the first no higher than
// 0. At most one lock opens per call. With a gap of -60 and two parts locked at -60 and -120, the
// third part reaching -120 frees the second. At least one part must still be unlocked, because
// at() throws past the last one.
void CardPlate::RaiseParts(float distance) {
    for (int i = m_lockedIndex; i < PartCount(); ++i) {
        const float highest = i > 0 ? m_parts[i - 1]->Position().y : 0;
        m_parts[i]->SetY(std::min(m_parts[i]->Position().y + distance, highest));
    }
    // A part that is back at its rest above the one below pulls that one out of its lock.
    if (m_lockedIndex > 0 && m_parts.at(m_lockedIndex)->Position().y >= LockedY(m_lockedIndex - 1)) {
        --m_lockedIndex;
        PlaySound(Audio::CARDPLATE_UNLOCK);
    }
}

void CardPlate::LowerParts(float distance) {
    const float toFirstLock = m_parts.front()->Position().y - LockedY(0);
    // The first lock catches early: with a gap of -60, a part at -46 is 14 away, within 16, so the
    // parts all jump to -60.
    const bool snaps = m_lockedIndex == 0 && toFirstLock <= SNAP_DISTANCE;
    for (int i = m_lockedIndex; i < PartCount(); ++i) {
        m_parts[i]->SetY(snaps ? LockedY(0) : std::max(m_parts[i]->Position().y - distance, LockedY(i)));
    }
    // A quick swipe passes several locks within one frame.
    while (m_lockedIndex < PartCount() && m_parts[m_lockedIndex]->Position().y <= LockedY(m_lockedIndex)) {
        LockNextPart();
    }
}

void CardPlate::LockNextPart() {
    // The first lock has no seam above it to light, so it just ends the track lights. The index is
    // still the old one here; the effects below need the raised one.
    m_lockedIndex == 0 ? m_trackLights->StopAnim() : GlowCardPlate(m_lockedIndex - 1);
    ++m_lockedIndex;
    PlayLockCardPlateFX();
    if (m_lockedIndex == PartCount()) Start(RevealCardPlate());
}

// Each seam between two parts has two glows; those up to that part's seam flash.
void CardPlate::GlowCardPlate(int part) {
    // For part 1 this runs over glows 0 to 3, both seams so far. Killing the old fades lets a glow
    // restart from dark when locks follow quickly.
    for (int i = 0; i <= 2 * part + 1; ++i) {
        Sprite& glow = *m_glowCardPlates.at(i);
        Tweens::Kill(glow);
        glow.SetAlpha(0);
        Tweens::Fade(glow, 1, GLOW_IN);
        Tweens::Fade(glow, 0, GLOW_OUT).SetDelay(GLOW_IN).SetEase(Ease::Linear);
    }
}

void CardPlate::PlayLockCardPlateFX() {
    if (m_lockedIndex >= 2) {
        auto& sparks = Child<Particles>("LockSparks");
        // The first glow of the newest seam: with three parts locked, index 2 * (3 - 2) = 2.
        sparks.SetY(m_glowCardPlates.at(2 * static_cast<std::size_t>(m_lockedIndex - 2))->Position().y);
        sparks.Play();
    }
    // Several locks can fall within one frame, so the previous shake is finished before the next
    // begins.
    m_shakeTweener.Complete();
    m_shakeTweener = Tweens::Shake(Scenes::Camera(), {14, 0}, 0.05f, 30);
    PlaySound(Audio::CARDPLATE_LOCK);
}

Routine CardPlate::RevealCardPlate() {
    // Resting stops Update from moving the parts during the opening.
    m_motion = Motion::Resting;
    SetEnabled(false);
    CardPlatePrepareToRevealCallback.Raise();
    co_await WaitSeconds(REVEAL_DELAY);

    Child("Casing").SetActive(false);
    Child("Core").SetActive(true);
    PlaySound(Audio::CARDPLATE_REVEAL);
    if (m_guildChestPoint > 0) ShowGuildChestPoints();

    // The halves first spring 40 apart, relative to where they are, and from 0.45 + 0.2 = 0.65
    // seconds on leave for x 500 or -500. The stack slides in with the same delay and duration.
    // The side is read before either tween moves the half.
    constexpr float exitDelay = REVEAL_DURATION + AFTER_REVEAL_DELAY;
    for (Node* part : m_parts) {
        for (Sprite* half : Halves(*part)) {
            const float side = std::copysign(1.f, half->Position().x);
            Tweens::MoveX(*half, side * REVEAL_X_GAP, REVEAL_DURATION).SetRelative().SetEase(Ease::OutBounce);
            Tweens::MoveX(*half, side * EXIT_X, REVEAL_DURATION).SetDelay(exitDelay);
        }
    }
    m_stack->SlideIn(exitDelay, REVEAL_DURATION);
    co_await WaitSeconds(exitDelay);
    PlaySound(Audio::CARDPLATE_RELEASE);
}

void CardPlate::ShowGuildChestPoints() {
    Label& label = *m_guildChestPointLabel;
    const char* key = m_guildChestPoint == 1 ? "ui_guild_card_point_earned" : "ui_guild_card_points_earned";
    label.SetText(fmt::format("{} {}", m_guildChestPoint, Language::Get(key)));
    label.SetActive(true);
    // The resting height must be read before the label is shifted down, as the tween brings it
    // back there.
    const float restY = label.Position().y;
    label.SetY(restY - LABEL_RISE);
    Tweens::MoveY(label, restY, LABEL_DURATION);
    TweenUtils::FadeIn(label, LABEL_DURATION);
}

}  // namespace mv
