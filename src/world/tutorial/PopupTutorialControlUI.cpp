#include "world/tutorial/PopupTutorialControlUI.h"

#include <array>
#include <cmath>
#include <limits>

#include "board/BoardManager.h"
#include "board/tiles/Tile.h"
#include "engine/input/Input.h"
#include "engine/layout/Theme.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Placement.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "ui/TouchInputUI.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "world/tutorial/TutorialData.h"
#include "world/tutorial/TutorialHand.h"
#include "world/tutorial/TutorialOverlay.h"

namespace mv {
namespace {

constexpr const char* PLATE_WITH_TAP = "ui_box";
constexpr const char* PLATE_WITHOUT_TAP = "ui_row_dark";
constexpr float HEIGHT_WITH_TAP = 150;
constexpr float HEIGHT_WITHOUT_TAP = 180;
constexpr Vec2 NEXT_ICON_NUDGE{8, 0};
constexpr float NEXT_ICON_PERIOD = 0.2f;
constexpr float INDICATOR_BOB = 30;
constexpr float INDICATOR_PERIOD = 0.5f;
constexpr float SLOT_GLOW_FADE = 0.8f;
// In front of the overlay, and of the popup's own children.
constexpr int FRONT_LAYER_OFFSET = 2;
constexpr int TILE_MASKS_AT_START = 10;
constexpr int TILE_MASKS_ADDED = 5;
constexpr float BAR_FRAME_MARGIN = 14;
// Between the arrow's tip and what it points at, and between the message and what it keeps in sight.
constexpr float POINTER_GAP = 6;
constexpr float MESSAGE_GAP = 12;
// Beside what it keeps in sight, the message grows no narrower than this, nor than its words fit; and no lower than
// this, which still holds its text, where only a lower box finds a place that hides no text.
constexpr float NARROWEST_MESSAGE = 200;
constexpr float LOWEST_MESSAGE = HEIGHT_WITH_TAP;
// Where no place of its own height holds it, the message may grow this much taller, its words with it.
constexpr std::array<float, 2> TALLER_MESSAGES{1.5f, 2.f};
// Of the place where a dragged thing is gripped, which the message leaves in sight.
constexpr float GRIP_SIZE = 120;
// The least that the ring of a tap grows to, of its own size, where it has no room for more.
constexpr float LEAST_RIPPLE = 0.3f;

struct NewTilePicture {
    const char* sprite;
    float rotation;
};

constexpr std::array<NewTilePicture, ToInt(TUTORIAL_NEW_TILE_TYPE::TOTAL)> NEW_TILE_PICTURES{{
    {"tile_portal_0", 0},
    {"border_portal_0", 90},
    {"tile_stone_bounce", 0},
    {"tile_jump_1", 0},
    {"tile_arrow_flash_right", 0},
    {"Mimic_4", 0},
    {"tile_stone_dynamite", 0},
}};

// The hand at its full size first, then smaller, each coming from below and the right as drawn, or mirrored.
const std::array<HandPose, 12>& HandPoses() {
    static const std::array<HandPose, 12> poses = [] {
        std::array<HandPose, 12> all{};
        std::size_t at = 0;
        for (const float size : {1.f, 0.8f, 0.6f}) {
            for (const auto& [fromAbove, fromLeft] :
                 {std::pair(false, false), std::pair(true, false), std::pair(false, true), std::pair(true, true)}) {
                all.at(at++) = HandPose{fromAbove, fromLeft, size};
            }
        }
        return all;
    }();
    return poses;
}

Rect ScreenInWorld() { return Rect::Around(Scenes::Camera().Position(), Screen::Bounds().Size()); }

// More than a touch of the edges.
bool Covers(const Rect& a, const Rect& b) {
    const Rect overlap = a.Intersection(b);
    return !overlap.IsEmpty() && glm::min(overlap.Size().x, overlap.Size().y) > 1;
}

struct MessagePlace {
    Vec2 centre;
    float width;
    float height;
};

// Of the screen's width.
struct Span {
    float centre;
    float width;
};

// The gaps across the screen, at that band of heights, between the areas that reach into it.
std::vector<Span> GapsAt(float low, float high, const std::vector<const std::vector<Rect>*>& areas,
                         const Rect& screen) {
    std::vector<std::pair<float, float>> blocked;
    for (const std::vector<Rect>* each : areas) {
        for (const Rect& area : *each) {
            if (area.max.y > low + 1 && area.min.y < high - 1) blocked.emplace_back(area.min.x, area.max.x);
        }
    }
    std::ranges::sort(blocked);
    std::vector<Span> gaps;
    float left = screen.min.x;
    const auto addGap = [&](float right) {
        if (right - left > 2 * MESSAGE_GAP) gaps.push_back({(left + right) / 2, right - left - 2 * MESSAGE_GAP});
    };
    for (const auto& [from, to] : blocked) {
        addGap(from);
        left = std::max(left, to);
    }
    addGap(screen.max.x);
    return gaps;
}

// Where the message may go instead: at the height asked for, or above or below each thing kept in sight or spared;
// across the width asked for, narrowed at the side of each thing kept in sight, or within a gap between the things
// kept and spared at that height, as near to the place asked for as the gap allows.
std::vector<MessagePlace> MessagePlaces(Vec2 wanted, Vec2 size, const std::vector<Rect>& kept,
                                        const std::vector<Rect>& spared, const Rect& screen) {
    std::vector<float> heights{wanted.y};
    for (const std::vector<Rect>* areas : {&kept, &spared}) {
        for (const Rect& area : *areas) {
            heights.push_back(area.max.y + MESSAGE_GAP + size.y / 2);
            heights.push_back(area.min.y - MESSAGE_GAP - size.y / 2);
        }
    }
    std::vector<Span> spans{{wanted.x, size.x}};
    for (const Rect& area : kept) {
        const float leftRoom = std::min(size.x, area.min.x - MESSAGE_GAP - screen.min.x - MESSAGE_GAP);
        const float rightRoom = std::min(size.x, screen.max.x - MESSAGE_GAP - area.max.x - MESSAGE_GAP);
        spans.push_back({area.min.x - MESSAGE_GAP - leftRoom / 2, leftRoom});
        spans.push_back({area.max.x + MESSAGE_GAP + rightRoom / 2, rightRoom});
    }
    std::vector<MessagePlace> places;
    places.reserve(heights.size() * (spans.size() + 2));
    for (const float y : heights) {
        for (const Span& span : spans) places.push_back({{span.centre, y}, span.width, size.y});
        for (const Span& gap : GapsAt(y - size.y / 2, y + size.y / 2, {&kept, &spared}, screen)) {
            const float width = std::min(size.x, gap.width);
            const float reach = (gap.width - width) / 2;
            places.push_back({{std::clamp(wanted.x, gap.centre - reach, gap.centre + reach), y}, width, size.y});
        }
    }
    return places;
}

}  // namespace

MV_NODE_TYPE(PopupTutorialControlUI);

void PopupTutorialControlUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_inputUI = &Child<TouchInputUI>("Surface");
    m_msgBox = &Child<Button>("Message");
    m_nextIcon = &m_msgBox->Child<Sprite>("Next");
    m_newTilePanel = &m_msgBox->Child("NewTile");
    m_hand = &Child<TutorialHand>("Hand");
    m_indicator = &Child<Sprite>("Indicator");
    m_slotHighlight = &Child<Sprite>("SlotGlow");
    m_overlay = &Child<TutorialOverlay>("Overlay");
    m_tileMaskingTemplate = &m_overlay->Child<OverlayCutout>("TileMask");
    m_highlight = &Child<Sprite>("BarHighlight");
    m_msgWanted = m_msgBox->Position();
    m_messageWidth = m_msgBox->Size().x;
    m_messageHeight = m_msgBox->Size().y;
    m_nextIconInset = m_messageWidth / 2 - m_nextIcon->Position().x;
    m_nextIconRise = m_messageHeight / 2 + m_nextIcon->Position().y;
    m_newTilePictureX = m_newTilePanel->Child("Picture").Position().x;
    for (Label* label : m_msgBox->FindAll<Label>(/*includeInactive=*/true)) {
        m_messageLabels.push_back({label, m_messageWidth - label->Size().x, label->Position().x, label->Size().y});
        if (label->Parent() != m_newTilePanel) m_plainText = m_messageLabels.back();
    }
    InitTileMaskPool(TILE_MASKS_AT_START);
    m_msgBox->Clicked.Subscribe(this, &PopupTutorialControlUI::OnMessageBoxClicked);
    m_inputUI->TouchInputSwipeCallback.Subscribe(this, &PopupTutorialControlUI::OnSwiped);
    m_inputUI->TouchInputDownCallback.Subscribe(this, [this](TouchInputUI&) { OnTouchDown(); });
    m_inputUI->TouchInputClickCallback.Subscribe(this, [this](TouchInputUI&) { OnTouchClick(); });
    m_inputUI->TouchInputHardDownCallback.Subscribe(this, [this](TouchInputUI&) { OnHardDown(); });
    m_inputUI->TouchInputHoldingDownCallback.Subscribe(this, [this](TouchInputUI&) { OnTouchHolding(); });
    m_inputUI->TouchInputReleaseCallback.Subscribe(this, [this](TouchInputUI&) { OnTouchReleased(); });
    m_hand->OnObjectDragToTargetCallback.Subscribe(this, [this](TutorialHand&) {
        if (!m_showHighlight) return;
        m_slotHighlight->SetColor(Color::White());
        Tweens::Fade(*m_slotHighlight, 0, SLOT_GLOW_FADE).SetEase(Ease::Linear).SetRealTime();
    });
}

void PopupTutorialControlUI::ShowControl() {
    SetLayer(Theme::GetLayer("Tutorial"));
    // The hand and the arrow point at a target that is brought in front of the overlay, so they go further still.
    m_hand->SetLayer(Theme::GetLayer("Tutorial") + FRONT_LAYER_OFFSET + 1);
    m_indicator->SetLayer(Theme::GetLayer("Tutorial") + FRONT_LAYER_OFFSET + 1);
    SetActive(true);
}

void PopupTutorialControlUI::HideControl() {
    Reset();
    SetActive(false);
}

// The arrow, the message and the hand find their places among the same texts, which none of them is among: they are
// read once a frame, while any of them is shown.
void PopupTutorialControlUI::LateUpdate() {
    PopupUIBase::LateUpdate();
    FrameBarAgain();
    if (!IsPointing() && !m_msgBox->IsActive() && !IsTapShown() && !IsDragShown()) return;
    const std::vector<Rect> texts = TextsRead();
    PointAgain(texts);
    PlaceDragAgain(texts);
    PlaceMessage(texts);
    PlaceTapAgain(texts);
    FitHoldRippleAgain(texts);
}

// A cell's or a card's texts, and the display's, may show after the hand came to hold or tap it: its ring finds its
// room again as they change.
void PopupTutorialControlUI::FitHoldRippleAgain(const std::vector<Rect>& texts) {
    if (IsTapShown() || !m_hand->RippleReach()) return;
    if (texts == m_ripplePlacedFor) return;
    m_ripplePlacedFor = texts;
    FitRipple(m_powerSlot.Get());
}

// The display around the board moves when the screen changes its shape, as a window does that the player resizes:
// the light keeps to its bar, its icon too.
void PopupTutorialControlUI::FrameBarAgain() {
    const Node* bar = m_framedBar.Get();
    if (bar == nullptr || !m_highlight->IsActive()) return;
    const Rect drawn = bar->DrawnBounds();
    if (drawn == m_barFramedAt) return;
    m_barFramedAt = drawn;
    m_highlight->SetWorldPosition(drawn.Centre());
    m_highlight->SetSize(drawn.Size() + Vec2(2 * BAR_FRAME_MARGIN));
}

bool PopupTutorialControlUI::IsPointing() const { return m_pointed.Get() != nullptr && m_indicator->IsActive(); }

bool PopupTutorialControlUI::IsTapShown() const { return m_tapTarget.Get() != nullptr && m_inFront.Get() != nullptr; }

bool PopupTutorialControlUI::IsDragShown() const {
    return m_dragShown && m_stepTarget.Get() != nullptr && m_stepDestination.Get() != nullptr;
}

// What the arrow points at, and the texts beside it, may still be sliding or fading in when the step shows: the arrow
// finds its side again as they move.
void PopupTutorialControlUI::PointAgain(const std::vector<Rect>& texts) {
    if (!IsPointing()) return;
    const Rect target = m_pointed.Get()->DrawnBounds();
    std::vector<Rect> setting = texts;
    setting.push_back(target);
    if (setting == m_pointPlacedFor) return;
    m_pointPlacedFor = std::move(setting);
    PlaceIndicator(target, m_pointsUp, texts);
}

// A button may still be growing or sliding in when its step shows, its badge may pop up later and its neighbours'
// labels show as they unlock: the hand finds its place again as the texts read at the step change.
void PopupTutorialControlUI::PlaceTapAgain(const std::vector<Rect>& texts) {
    if (!IsTapShown()) return;
    Node& target = *m_tapTarget.Get();
    std::vector<Rect> setting = TapSetting(target, texts);
    if (setting == m_tapPlacedFor) return;
    m_tapPlacedFor = std::move(setting);
    const auto [tip, pose] = TapPlace(*m_inFront.Get(), target);
    m_hand->Repose(tip, pose);
    FitRipple(m_inFront.Get());
}

// The hand grips the thing to drag, and drops it on its place, where it covers the fewest texts, the thing's own above
// all; the drag and the drop in one pose. Both may still be sliding in when the step shows.
void PopupTutorialControlUI::PlaceDragAgain(const std::vector<Rect>& texts) {
    if (!IsDragShown()) return;
    Node& dragged = *m_stepTarget.Get();
    Node& destination = *m_stepDestination.Get();
    std::vector<Rect> setting = TapSetting(dragged, texts);
    setting.push_back(destination.WorldBounds());
    if (setting == m_dragPlacedFor) return;
    m_dragPlacedFor = std::move(setting);
    // A card in a level's slot is the widget whose texts are its own.
    Node* slot = m_powerSlot.Get();
    std::optional<std::tuple<int, Vec2, Vec2, HandPose>> best;
    for (const HandPose& pose : HandPoses()) {
        int gripCovers = 0;
        int dropCovers = 0;
        const Vec2 grip = TapPlace(slot != nullptr ? *slot : dragged, dragged, pose, &gripCovers).first;
        const Vec2 drop = TapPlace(destination, destination, pose, &dropCovers).first;
        if (!best || gripCovers + dropCovers < std::get<0>(*best)) best = {gripCovers + dropCovers, grip, drop, pose};
    }
    const auto& [covers, grip, drop, pose] = *best;
    m_dragGrip = grip;
    m_hand->ShowDragControl(grip, drop, pose);
}

std::vector<Rect> PopupTutorialControlUI::TapSetting(const Node& target, std::vector<Rect> texts) {
    texts.push_back(target.WorldBounds());
    return texts;
}

void PopupTutorialControlUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    m_hand->ResetControl();
}

void PopupTutorialControlUI::RestoreTarget() {
    if (Node* shown = m_inFront.Get()) shown->SetLayer(m_defaultBtnLayer);
    m_inFront = {};
    m_defaultBtnLayer.reset();
}

void PopupTutorialControlUI::Reset() {
    RestoreTarget();
    m_isMsgOnly = m_isSwipeEvent = m_showHighlight = m_isHoldStep = m_isPowerActivation = false;
    m_playerSwipeDir = m_expectedSwipe = DIRECTION::TOTAL;
    m_stepTarget = m_stepDestination = m_touchTile = m_holdTile = m_pointed = m_tapTarget = m_framedBar = {};
    m_dragShown = false;
    m_dragGrip.reset();
    m_dragPlacedFor.clear();
    m_ripplePlacedFor.clear();
    m_named.clear();
    m_namedPieces.clear();
    // A touch fed to the slot may end where this step no longer hears it, as under the card it opened.
    if (PowerSlot* slot = m_powerSlot.Get()) slot->ManualTouchCancel();
    m_powerSlot = {};
    m_indicator->SetActive(false);
    m_hand->ResetControl();
    m_msgBox->SetActive(false);
    m_inputUI->SetActive(true);
    Tweens::Kill(*m_slotHighlight);
    m_slotHighlight->SetActive(false);
    m_highlight->SetActive(false);
    m_overlay->SetActive(false);
    HideTileMaskList();
    m_tweener.Kill();
    m_tweener = {};
    m_nextTapTweener.Pause();
}

void PopupTutorialControlUI::SetMessageLabel(const std::string& msg, bool showTapIcon, bool isTop) {
    // Across from where the last step asked for it, not from where that step's message had to move.
    SetMessageLabel(msg, showTapIcon, Vec2(m_msgWanted.x, isTop ? MSG_TOP_POS_Y : MSG_BOTTOM_POS_Y));
}

void PopupTutorialControlUI::SetMessageLabel(const std::string& msg, bool showTapIcon, Vec2 pos) {
    if (msg.empty()) {
        m_msgBox->SetActive(false);
        return;
    }
    m_msgBox->SetActive(true);
    m_newTilePanel->SetActive(false);
    m_msgBox->Child("Normal").SetActive(true);
    m_msgBox->SetTouchable(showTapIcon);
    m_nextIcon->SetActive(showTapIcon);
    m_msgBox->SetSprite(showTapIcon ? PLATE_WITH_TAP : PLATE_WITHOUT_TAP);
    m_messageHeight = showTapIcon ? HEIGHT_WITH_TAP : HEIGHT_WITHOUT_TAP;
    m_msgBox->SetHeight(m_messageHeight);
    if (showTapIcon) NudgeNextIcon();
    const std::string text = Language::Get(msg, "Tutorial");
    m_msgBox->Child("Normal").Child<Label>("Label").SetText(text);
    m_msgBox->Child("NewTile").Child<Label>("Label").SetText(text);
    m_msgWanted = pos;
    m_msgBox->SetPosition(pos);
    m_placedFor = {};
    m_narrowest.clear();
    KeepInSight();
}

// From where it rests at the message's right edge, and back.
void PopupTutorialControlUI::NudgeNextIcon() {
    m_nextTapTweener.Kill();
    m_nextIcon->SetX(m_msgBox->Size().x / 2 - m_nextIconInset);
    m_nextTapTweener = Tweens::Move(*m_nextIcon, m_nextIcon->Position() + NEXT_ICON_NUDGE, NEXT_ICON_PERIOD)
                           .SetEase(Ease::Linear)
                           .SetLoops(FOREVER, Loop::Yoyo)
                           .SetRealTime()
                           .Keep();
}

void PopupTutorialControlUI::SetShowMessageOnly(const std::string& msg, bool isTop) {
    m_isMsgOnly = true;
    SetMessageLabel(msg, /*showTapIcon=*/true, isTop);
    m_hand->ResetControl();
}

void PopupTutorialControlUI::SetShowMessageOnly(const std::string& msg, Vec2 pos) {
    m_isMsgOnly = true;
    SetMessageLabel(msg, /*showTapIcon=*/true, pos);
    m_hand->ResetControl();
}

void PopupTutorialControlUI::SetShowNewTileInfo(TUTORIAL_NEW_TILE_TYPE type, const std::string& msg, bool isTop) {
    SetShowMessageOnly(msg, isTop);
    if (msg.empty()) return;
    m_newTilePanel->SetActive(true);
    m_msgBox->Child("Normal").SetActive(false);
    if (IsRealValue(type)) {
        const NewTilePicture& picture = NEW_TILE_PICTURES.at(ToIndex(type));
        auto& sprite = m_newTilePanel->Child<Sprite>("Picture");
        sprite.SetSprite(picture.sprite);
        sprite.SetRotation(picture.rotation);
    }
    // Its words lie beside the picture now.
    m_placedFor = {};
    m_narrowest.clear();
    KeepInSight();
}

namespace {

// Drawn at least this opaque, a picture hides what lies under it.
constexpr float OPAQUE = 0.9f;

// A text, or the picture that goes with it, where it is drawn; a picture stands where its text does among the rest.
struct Seen {
    Placement place;
    Rect box;
    const Node* drawn;
    const Label* text;
};

std::optional<Rect> ShownBox(const Placement& place, const Rect& local) {
    const Rect box = place.world.Apply(local).Intersection(place.visible);
    return box.IsEmpty() ? std::nullopt : std::optional(box);
}

// A text of some size: one shrunk away is no text to keep clear of, but one still fading in is. With it, the picture
// that goes with it.
void AddSeenText(const Label& label, const Placement& place, std::vector<Seen>& seen) {
    if (label.Text().empty()) return;
    const std::optional<Rect> box = ShownBox(place, label.TextBounds());
    if (!box) return;
    seen.push_back({place, *box, &label, &label});
    const Visual* picture = label.Picture();
    if (!picture || !picture->IsActive()) return;
    if (const Rect bounds = picture->WorldBounds().Intersection(place.visible); !bounds.IsEmpty()) {
        seen.push_back({place, bounds, picture, &label});
    }
}

bool IsCover(const Sprite& sprite, const Placement& place) {
    return !sprite.SpriteName().empty() && !sprite.IsAdditive() && sprite.Alpha() * place.opacity >= OPAQUE;
}

}  // namespace

// A text is in sight but where an opaque picture drawn over it covers it whole, as a popup's plate does what lies
// under it; what lies beside the popup, in a lower layer, is read as much as the popup's own.
std::vector<Rect> PopupTutorialControlUI::TextsRead(const Node* widget) const {
    std::vector<Seen> seen;
    std::vector<Seen> covers;
    PlaceAllNodes([&](const Placement& place) {
        if (place.node == this) return false;
        if (const auto* label = dynamic_cast<const Label*>(place.node)) {
            AddSeenText(*label, place, seen);
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(place.node); sprite && IsCover(*sprite, place)) {
            if (const std::optional<Rect> box = ShownBox(place, sprite->LocalBounds()))
                covers.push_back({place, *box, sprite, nullptr});
        }
        return true;
    });
    std::vector<Rect> texts;
    for (const Seen& each : seen) {
        const bool isWidgetsPicture = widget && each.drawn != each.text && each.text->IsDescendantOf(*widget);
        const bool isHidden = std::ranges::any_of(covers, [&each](const Seen& cover) {
            return cover.drawn != each.drawn && each.place.IsBehind(cover.place) && cover.box.Contains(each.box);
        });
        if (!isWidgetsPicture && !isHidden) texts.push_back(each.box);
    }
    return texts;
}

std::vector<Rect> PopupTutorialControlUI::TextsOf(Node& widget) {
    std::vector<Rect> texts;
    for (const Label* label : widget.FindAll<Label>()) {
        const Rect box = label->WorldTransform().Apply(label->TextBounds());
        if (!label->Text().empty() && box.Area() > 0) texts.push_back(box);
    }
    return texts;
}

void PopupTutorialControlUI::PointAt(Node& target, bool indiUp) {
    const std::vector<Rect> texts = TextsRead();
    PlaceIndicator(target.DrawnBounds(), indiUp, texts);
    m_pointed = &target;
    m_pointsUp = indiUp;
    m_pointPlacedFor.clear();
    PlaceMessage(texts);
}

void PopupTutorialControlUI::ShowIndicator(const Rect& target, bool indiUp) {
    PlaceIndicator(target, indiUp, TextsRead());
}

// Beside the target, whole on the screen with its bob, and over as few texts and their pictures as it can: above or
// below it, the side asked for first, else at its right or left.
void PopupTutorialControlUI::PlaceIndicator(const Rect& target, bool indiUp, const std::vector<Rect>& texts) {
    m_indicator->SetRotation(0);
    m_indicator->SetFlipY(false);
    const Vec2 half = m_indicator->WorldBounds().Size() / 2.f;
    const Rect screen = ScreenInWorld();
    // Each side by the way from the target to the arrow, which points back along it.
    std::vector<Vec2> sides{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    if (indiUp) std::swap(sides[0], sides[1]);
    const auto centreAt = [&](Vec2 side) {
        if (side.x == 0) {
            const float x = std::clamp(target.Centre().x, screen.min.x + half.x, screen.max.x - half.x);
            return Vec2(x, side.y > 0 ? target.max.y + POINTER_GAP + half.y : target.min.y - POINTER_GAP - half.y);
        }
        return Vec2(side.x > 0 ? target.max.x + POINTER_GAP + half.y : target.min.x - POINTER_GAP - half.y,
                    target.Centre().y);
    };
    const auto reach = [&](Vec2 side) {
        const Vec2 extent = side.x == 0 ? 2.f * half : 2.f * Vec2(half.y, half.x);
        return Rect::Around(centreAt(side) + side * (INDICATOR_BOB / 2), extent + glm::abs(side) * INDICATOR_BOB);
    };
    const auto fits = [&](Vec2 side) { return screen.Contains(reach(side)); };
    const auto covered = [&](Vec2 side) {
        return std::ranges::count_if(texts, [&](const Rect& text) { return Covers(reach(side), text); });
    };
    // Of the sides whole on the screen, the first that covers the fewest texts.
    std::optional<Vec2> side;
    for (const Vec2& each : sides) {
        if (fits(each) && (!side || covered(each) < covered(*side))) side = each;
    }
    if (!side) side = sides.front();
    m_indicator->SetActive(true);
    m_indicator->SetWorldPosition(centreAt(*side));
    // The picture points down.
    m_indicator->SetFlipY(side->y < 0);
    if (side->x != 0) m_indicator->SetRotation(side->x > 0 ? -90 : 90);
    m_tweener.Kill();
    const Vec2 bob = *side * INDICATOR_BOB;
    m_tweener = Tweens::Move(*m_indicator, m_indicator->Position() + bob, INDICATOR_PERIOD)
                    .SetEase(Ease::Linear)
                    .SetLoops(FOREVER, Loop::Yoyo)
                    .SetRealTime();
}

// A part in the light comes in front of the darkened screen whole, in its own shape.
void PopupTutorialControlUI::SetHighlightHUD(HUD_TYPE hud, Node& part, const std::string& msg, bool indiUp, bool isTop,
                                             bool showOverlay) {
    if (hud == HUD_TYPE::HP || hud == HUD_TYPE::MANA) {
        // Around the whole bar, its icon too.
        m_highlight->SetActive(true);
        m_framedBar = &part;
        m_barFramedAt = {};
        FrameBarAgain();
    } else if (showOverlay) {
        m_overlay->SetActive(true);
        BringInFront(part);
    }
    m_isMsgOnly = true;
    SetMessageLabel(msg, /*showTapIcon=*/true, isTop);
    PointAt(part, indiUp);
}

void PopupTutorialControlUI::SetHighlightTiles(const std::vector<const Node*>& cells) {
    for (const Node* cell : cells) {
        OverlayCutout& mask = GetNextTileMask();
        CutOut(mask, *cell);
        m_tileMaskList.push_back(&mask);
    }
    m_overlay->SetActive(true);
    KeepInSight();
}

void PopupTutorialControlUI::CutOut(OverlayCutout& cutout, const Node& area) {
    const Rect bounds = area.WorldBounds();
    cutout.SetWorldPosition(bounds.Centre());
    cutout.SetSize(bounds.Size());
}

void PopupTutorialControlUI::InitTileMaskPool(int count) {
    for (int i = 0; i < count; ++i) {
        auto& mask = m_overlay->Clone(*m_tileMaskingTemplate);
        mask.SetActive(false);
        m_tileMaskPool.push_back(&mask);
    }
}

OverlayCutout& PopupTutorialControlUI::GetNextTileMask() {
    if (m_tileMaskPool.empty()) InitTileMaskPool(TILE_MASKS_ADDED);
    OverlayCutout& mask = *m_tileMaskPool.back();
    m_tileMaskPool.pop_back();
    mask.SetActive(true);
    return mask;
}

void PopupTutorialControlUI::HideTileMaskList() {
    for (OverlayCutout* mask : m_tileMaskList) {
        mask->SetActive(false);
        m_tileMaskPool.push_back(mask);
    }
    m_tileMaskList.clear();
}

void PopupTutorialControlUI::KeepInSight(Node& named) {
    m_named.emplace_back(&named);
    KeepInSight();
}

void PopupTutorialControlUI::KeepPieceInSight(Node& piece) {
    m_namedPieces.emplace_back(&piece);
    KeepInSight();
}

void PopupTutorialControlUI::SetReferences(GameManager* gameManager) {
    m_gameManager = gameManager;
    m_boardFrame = gameManager != nullptr ? &gameManager->Board().Child("Frame") : nullptr;
}

PopupTutorialControlUI::Kept PopupTutorialControlUI::KeptInSight(const Rect& screen) const {
    Kept kept;
    const auto keep = [](std::vector<Rect>& into, const Node* node) {
        if (node && node->IsActiveInHierarchy()) into.push_back(node->DrawnBounds());
    };
    // A thing to drag is kept in sight where it is gripped, and where it goes.
    if (const Node* dragged = m_stepTarget.Get(); dragged && m_stepDestination) {
        kept.always.push_back(Rect::Around(DragGrip().value_or(dragged->WorldPosition()), Vec2(GRIP_SIZE)));
    } else {
        keep(kept.always, dragged);
    }
    // A button in a list acts on its row, which the words speak of.
    if (const Node* tapped = m_tapTarget.Get()) keep(kept.always, ScrollArea::RowHolding(*tapped));
    keep(kept.always, m_stepDestination.Get());
    keep(kept.always, m_pointed.Get());
    for (const Handle<Node>& named : m_named) keep(kept.always, named.Get());
    for (const Handle<Node>& piece : m_namedPieces) keep(kept.pieces, piece.Get());
    for (const OverlayCutout* cell : m_tileMaskList) kept.always.push_back(cell->WorldBounds());
    if (m_gameManager != nullptr && m_boardFrame.Get() != nullptr) {
        const auto isNamed = [this](const Node* unit) {
            return std::ranges::any_of(m_namedPieces,
                                       [unit](const Handle<Node>& piece) { return piece.Get() == unit; });
        };
        for (const TileMonster* robot : m_gameManager->Board().m_monsterManager->MonsterList()) {
            if (!isNamed(robot)) keep(kept.units, robot);
        }
    }
    // In a level, the display above and below the board, across the screen from the board's edge to the display's
    // outer one: a tall screen leaves room beyond it.
    if (const Node* frame = m_boardFrame.Get()) {
        const Rect board = frame->WorldBounds();
        float top = board.max.y;
        float bottom = board.min.y;
        for (const Node* panel : m_gameManager->HUD().Panels()) {
            if (!panel->IsActiveInHierarchy()) continue;
            const Rect drawn = panel->DrawnBounds();
            if (drawn.Centre().y > board.Centre().y) {
                top = std::max(top, drawn.max.y);
            } else {
                bottom = std::min(bottom, drawn.min.y);
            }
        }
        kept.always.push_back({{screen.min.x, board.max.y}, {screen.max.x, top}});
        kept.always.push_back({{screen.min.x, bottom}, {screen.max.x, board.min.y}});
    }
    return kept;
}

void PopupTutorialControlUI::KeepInSight() {
    if (m_msgBox->IsActive()) PlaceMessage(TextsRead());
}

// Where it hides nothing kept in sight, the fewest of the named pieces, then of the texts read at the step, then of
// the other robots on the board; with the picture of a new kind of piece where its words still fit beside it; at its
// own height, else lower, else taller and narrower; and the nearest to the place asked for. Wherever it goes, its words
// fit it at a size read without effort.
void PopupTutorialControlUI::PlaceMessage(const std::vector<Rect>& texts) {
    if (!m_msgBox->IsActive()) return;
    const Rect screen = ScreenInWorld();
    const float scale = m_msgBox->WorldBounds().Size().x / m_msgBox->Size().x;
    const Vec2 size = Vec2(m_messageWidth, m_messageHeight) * scale;
    // On a short screen, a place asked for at its edge is moved in first.
    Vec2 wanted = WorldTransform().Apply(m_msgWanted);
    wanted.y = std::clamp(wanted.y, screen.min.y + size.y / 2, screen.max.y - size.y / 2);
    // What it hides as little of as it can: the texts, and the way of a swipe that the hand shows.
    std::vector<Rect> spared = texts;
    if (m_isSwipeEvent) spared.push_back(m_hand->SwipeReach(m_expectedSwipe));
    MessageSetting setting{KeptInSight(screen), std::move(spared), wanted, size};
    if (setting == m_placedFor) return;
    const Kept& kept = setting.kept;
    // The pieces count as kept where the message looks for its places, so that it finds those beside them.
    std::vector<Rect> around = kept.always;
    around.insert(around.end(), kept.pieces.begin(), kept.pieces.end());
    around.insert(around.end(), kept.units.begin(), kept.units.end());
    const bool hasPicture = m_newTilePanel->IsActive();
    struct Choice {
        MessagePlace place;
        bool pictured;
        std::tuple<long, long, long, bool, std::size_t, float> cost;
    };
    std::optional<Choice> best;
    const std::vector<float> heights = MessageHeights();
    for (std::size_t rank = 0; rank < heights.size(); ++rank) {
        const float height = heights[rank];
        const float withPicture = hasPicture ? NarrowestFit(height, true) : INFINITY;
        const float withoutPicture = NarrowestFit(height, false);
        if (!std::isfinite(std::min(withPicture, withoutPicture))) continue;
        for (const MessagePlace& place :
             MessagePlaces(wanted, Vec2(size.x, height * scale), around, setting.spared, screen)) {
            const float width = place.width / scale;
            const bool pictured = width >= withPicture;
            if (!pictured && width < withoutPicture) continue;
            const Rect box = Rect::Around(place.centre, {place.width, place.height});
            const auto covered = [&box](const Rect& area) { return Covers(box, area); };
            if (!screen.Contains(box) || std::ranges::any_of(kept.always, covered)) continue;
            const Choice choice{
                place,
                pictured,
                {std::ranges::count_if(kept.pieces, covered), std::ranges::count_if(setting.spared, covered),
                 std::ranges::count_if(kept.units, covered), hasPicture && !pictured, rank,
                 glm::distance(place.centre, wanted)}};
            if (!best || choice.cost < best->cost) best = choice;
        }
    }
    if (!best) {
        // Nowhere off what it keeps in sight: where it was asked for.
        const auto [height, pictured] = WholeWidthFit(hasPicture);
        best = Choice{{wanted, size.x, height * scale}, pictured, {}};
    }
    const Vec2 chosen = Vec2(best->place.width, best->place.height) / scale;
    m_msgBox->SetWorldPosition(best->place.centre);
    m_msgBox->SetSize(chosen);
    FitTextsTo(chosen, best->pictured);
    if (m_nextIcon->IsActive()) NudgeNextIcon();
    m_placedFor = std::move(setting);
}

// Across its whole width, the first of its heights that holds its words, with the picture if they fit beside it.
std::pair<float, bool> PopupTutorialControlUI::WholeWidthFit(bool hasPicture) {
    for (const float height : MessageHeights()) {
        const bool pictured = hasPicture && NarrowestFit(height, true) <= m_messageWidth;
        if (pictured || NarrowestFit(height, false) <= m_messageWidth) return {height, pictured};
    }
    return {m_messageHeight, hasPicture};
}

// Its own height first, then the lowest that still holds a line above the icon that asks for a tap, then taller.
std::vector<float> PopupTutorialControlUI::MessageHeights() const {
    std::vector<float> heights{m_messageHeight};
    if (LOWEST_MESSAGE < m_messageHeight) heights.push_back(LOWEST_MESSAGE);
    for (const float taller : TALLER_MESSAGES) heights.push_back(m_messageHeight * taller);
    return heights;
}

bool PopupTutorialControlUI::IsShown(const MessageText& text) {
    const Label& label = *text.label;
    return label.IsActive() && label.Parent()->IsActive() && !label.Text().empty();
}

// The texts grow as tall as the message grows, and end short of the icon that asks for a tap, wherever it nudges to;
// without the picture of the new kind of piece, its words take the room of the plain message's.
void PopupTutorialControlUI::FitTextsTo(Vec2 box, bool pictured) {
    const float iconLeft = box.x / 2 - m_nextIconInset - m_nextIcon->Size().x / 2;
    const float taller = std::max(0.f, box.y - m_messageHeight);
    for (MessageText text : m_messageLabels) {
        if (!pictured && text.label->Parent() == m_newTilePanel) {
            text.margin = m_plainText.margin;
            text.x = m_plainText.x;
        }
        const float room = box.x - text.margin;
        const float over = m_nextIcon->IsActive() ? std::max(0.f, text.x + room / 2 - iconLeft) : 0;
        text.label->SetSize({room - over, text.height + taller});
        text.label->SetX(text.x - over / 2);
    }
    auto& picture = m_newTilePanel->Child("Picture");
    picture.SetActive(pictured);
    picture.SetX(m_newTilePictureX + (m_messageWidth - box.x) / 2);
    m_nextIcon->SetY(m_nextIconRise - box.y / 2);
}

// The narrowest the message may be at that height, its texts still whole in it at a size read without effort, and no
// line of them broken within a piece of words that a line keeps whole; no narrower than a message still reads as one.
// Infinite where not even its whole width holds them.
float PopupTutorialControlUI::NarrowestFit(float height, bool pictured) {
    const auto key = std::pair(height, pictured);
    if (const auto found = m_narrowest.find(key); found != m_narrowest.end()) return found->second;
    const auto fitsAt = [&](float width) {
        FitTextsTo({width, height}, pictured);
        return std::ranges::all_of(m_messageLabels, [](const MessageText& text) {
            const Label& label = *text.label;
            return !IsShown(text) ||
                   (!label.Overflows() && !label.SplitsAWord() && label.FontSize() >= LEAST_TEXT_SIZE);
        });
    };
    float low = std::min(NARROWEST_MESSAGE, m_messageWidth);
    float high = m_messageWidth;
    float narrowest = INFINITY;
    if (fitsAt(low)) {
        narrowest = low;
    } else if (fitsAt(high)) {
        while (high - low > 2) {
            const float middle = (low + high) / 2;
            (fitsAt(middle) ? high : low) = middle;
        }
        narrowest = high;
    }
    m_narrowest.emplace(key, narrowest);
    return narrowest;
}

std::vector<const Node*> PopupTutorialControlUI::NamedItems() const {
    std::vector<const Node*> named;
    for (const auto* items : {&m_named, &m_namedPieces}) {
        for (const Handle<Node>& item : *items) {
            if (const Node* node = item.Get()) named.push_back(node);
        }
    }
    return named;
}

bool PopupTutorialControlUI::IsOverlayShown() const { return m_overlay->IsActiveInHierarchy(); }

std::vector<Rect> PopupTutorialControlUI::OverlayCutouts() const {
    std::vector<Rect> cutouts;
    if (!IsOverlayShown()) return cutouts;
    for (int i = 0; i < m_overlay->ChildCount(); ++i) {
        const Node& child = m_overlay->ChildAt(i);
        if (child.IsActive() && dynamic_cast<const OverlayCutout*>(&child)) cutouts.push_back(child.WorldBounds());
    }
    return cutouts;
}

void PopupTutorialControlUI::SetClickableButton(Node& shown, Button& target) {
    m_stepTarget = &target;
    const auto [tip, pose] = TapPlace(shown, target);
    BringInFront(shown);
    m_hand->ShowClickControl(tip, &target, pose);
    FitRipple(&shown);
    m_tapTarget = &target;
    const std::vector<Rect> texts = TextsRead();
    m_tapPlacedFor = TapSetting(target, texts);
    PlaceMessage(texts);
}

// Where the hand taps or holds a button, a cell or a card: at its middle, else at another spot of it, nearer and nearer
// its edges, coming from below or above, from the right or the left, wherever it covers the fewest of the texts that
// the player reads at this step, the widget's own words above all, and stays on the screen; the full hand where one is
// as clear as a smaller. A button may still be sliding in, so a place off the screen only counts against it. Between
// places that the hand leaves as clear, a tap's ring, grown whole, crosses the fewest texts and stays on the screen.
std::pair<Vec2, HandPose> PopupTutorialControlUI::TapPlace(Node& shown, const Node& target,
                                                           std::optional<HandPose> only, int* covered) const {
    constexpr std::array<Vec2, 13> SPOTS{{{0.5f, 0.5f},
                                          {0.8f, 0.5f},
                                          {0.8f, 0.8f},
                                          {0.2f, 0.5f},
                                          {0.5f, 0.8f},
                                          {0.2f, 0.8f},
                                          {0.8f, 0.2f},
                                          {0.2f, 0.2f},
                                          {0.5f, 0.2f},
                                          {0.95f, 0.5f},
                                          {0.05f, 0.5f},
                                          {0.95f, 0.8f},
                                          {0.95f, 0.2f}}};
    constexpr int OWN_TEXT_WEIGHT = 100;
    constexpr int OFF_SCREEN_WEIGHT = 50;
    // What the hand covers outweighs what the ring crosses, whose growth is cut short where it has no room.
    constexpr int HAND_WEIGHT = 10;
    // A shown drag has no ring.
    const float ripple = covered == nullptr ? TutorialHand::RippleGrowth(m_isHoldStep) : 0;
    const Rect box = target.WorldBounds();
    const Rect screen = ScreenInWorld();
    // A widget's own picture lies under its hand, as a button's glyph does.
    const std::vector<Rect> own = TextsOf(shown);
    const std::vector<Rect> others = TextsRead(&shown);
    std::pair<Vec2, HandPose> best{target.WorldPosition(), {}};
    int fewest = std::numeric_limits<int>::max();
    for (const HandPose& each : HandPoses()) {
        const HandPose pose = only.value_or(each);
        for (const Vec2& spot : SPOTS) {
            const Vec2 tip = box.min + spot * box.Size();
            const Rect reach = m_hand->ReachAt(tip, pose);
            const auto covers = [&reach](const Rect& text) { return Covers(reach, text); };
            const auto handCost = static_cast<int>(OWN_TEXT_WEIGHT * std::ranges::count_if(own, covers) +
                                                   std::ranges::count_if(others, covers) +
                                                   (screen.Contains(reach) ? 0 : OFF_SCREEN_WEIGHT));
            int cost = HAND_WEIGHT * handCost;
            if (ripple > 0) {
                // Best where it grows whole, else where it has some room.
                const float room = RippleRoom(tip, others);
                cost += room >= ripple ? 0 : room > 0 ? 1 : 2;
            }
            if (cost < fewest) {
                fewest = cost;
                best = {tip, pose};
            }
        }
    }
    if (covered != nullptr) *covered = fewest / HAND_WEIGHT;
    return best;
}

// How far the ring that a tap or a hold shows round the fingertip there may grow, up to its full growth, staying on the
// screen and crossing none of the texts as it grows; none where not even a share of its own size would.
float PopupTutorialControlUI::RippleRoom(Vec2 tip, const std::vector<Rect>& texts) const {
    constexpr float STEP = 0.1f;
    const Rect screen = ScreenInWorld();
    for (float growth = TutorialHand::RippleGrowth(m_isHoldStep); growth >= LEAST_RIPPLE; growth -= STEP) {
        const RippleSweep ring = m_hand->RippleAt(tip, growth, m_isHoldStep);
        const auto crosses = [&ring](const Rect& text) { return ring.Crosses(text); };
        if (screen.Contains(ring.Widest()) && std::ranges::none_of(texts, crosses)) return growth;
    }
    return 0;
}

// The ring grows no further than its room, the words of the widget it taps among the texts it keeps off.
void PopupTutorialControlUI::FitRipple(const Node* widget) {
    const std::optional<RippleSweep> shown = m_hand->RippleReach();
    if (shown) m_hand->LimitRipple(std::max(RippleRoom(shown->centre, TextsRead(widget)), LEAST_RIPPLE));
}

void PopupTutorialControlUI::BringInFront(Node& shown) {
    m_inFront = &shown;
    m_defaultBtnLayer = shown.Layer();
    shown.SetLayer(Theme::GetLayer("Tutorial") + FRONT_LAYER_OFFSET);
}

void PopupTutorialControlUI::SetDraggableButton(Node& target, Node& toObject, bool showSlotHighlight,
                                                bool bringForward) {
    m_stepTarget = &target;
    m_stepDestination = &toObject;
    if (bringForward) BringInFront(target);
    m_dragShown = true;
    PlaceDragAgain(TextsRead());
    KeepInSight();
    if (!showSlotHighlight) return;
    m_showHighlight = true;
    m_slotHighlight->SetActive(true);
    m_slotHighlight->SetAlpha(0);
    m_slotHighlight->SetWorldPosition(toObject.WorldPosition());
}

void PopupTutorialControlUI::SetInputUIEnabled(bool enabled) { m_inputUI->SetActive(enabled); }

void PopupTutorialControlUI::SetSwipeDirection(DIRECTION dir) {
    m_isSwipeEvent = true;
    m_expectedSwipe = dir;
    m_hand->ShowSwipeControl(dir);
    KeepInSight();
}

void PopupTutorialControlUI::SetTouchableTile(Node& tile) {
    m_touchTile = m_stepTarget = &tile;
    const auto [tip, pose] = TapPlace(tile, tile);
    m_hand->ShowClickControl(tip, nullptr, pose);
    FitRipple(nullptr);
}

void PopupTutorialControlUI::SetShowUnitInfo(Node& tile) {
    m_isHoldStep = true;
    m_holdTile = m_stepTarget = &tile;
    const auto [tip, pose] = TapPlace(tile, tile);
    m_hand->ShowHardClickControl(tip, pose);
    FitRipple(nullptr);
}

void PopupTutorialControlUI::SetShowPowerInfo(PowerSlot& slot) {
    m_isHoldStep = true;
    m_powerSlot = &slot;
    m_stepTarget = &slot.TouchArea();
    const auto [tip, pose] = TapPlace(slot, slot.TouchArea());
    m_hand->ShowHardClickControl(tip, pose);
    FitRipple(&slot);
}

void PopupTutorialControlUI::SetActivatePower(PowerSlot& slot, Node& cell) {
    m_isPowerActivation = true;
    m_powerSlot = &slot;
    m_stepTarget = &slot.TouchArea();
    m_stepDestination = &cell;
    m_dragShown = true;
    PlaceDragAgain(TextsRead());
}

bool PopupTutorialControlUI::IsPointerOn(const Handle<Node>& tile) const {
    const Node* node = tile.Get();
    return node != nullptr && m_gameManager != nullptr && m_gameManager->Board().GetTouchTile(Input::Pointer()) == node;
}

void PopupTutorialControlUI::OnTouchClick() {
    // A message goes on by a tap on the tile that it points at, as by one on the message.
    if (m_isMsgOnly && IsPointerOn(m_pointed)) {
        Report();
        return;
    }
    if (!IsPointerOn(m_touchTile)) return;
    m_gameManager->OnTouchClick();
    Report();
}

void PopupTutorialControlUI::OnHardDown() {
    if (m_isHoldStep && IsPointerOn(m_holdTile)) Report();
}

bool PopupTutorialControlUI::WaitsForMessageTap() const { return m_msgBox->IsActive() && m_msgBox->IsTouchable(); }

void PopupTutorialControlUI::OnMessageBoxClicked() { Report(); }

void PopupTutorialControlUI::OnTouchDown() {
    if (m_gameManager != nullptr) m_gameManager->OnTouchDown();
    if (PowerSlot* slot = m_powerSlot.Get()) slot->ManualTouchDown(Input::Pointer(), m_isPowerActivation);
}

void PopupTutorialControlUI::OnTouchHolding() {
    if (PowerSlot* slot = m_powerSlot.Get()) slot->ManualTouchHoldingDown(Input::Pointer(), m_isPowerActivation);
}

// Also where a drag ends away from its cell: the level then cancels the power, and the step stays.
void PopupTutorialControlUI::OnTouchReleased() {
    if (PowerSlot* slot = m_powerSlot.Get()) slot->ManualTouchUp();
}

// A message hears a flick too: the level may take it for the swipe that its next step asks for.
void PopupTutorialControlUI::OnSwiped(DIRECTION dir) {
    if (!m_isMsgOnly && !m_isSwipeEvent) return;
    Report(dir);
}

// A touch after a flick that the step did not take is no flick: a message would otherwise wait for ever.
void PopupTutorialControlUI::Report(DIRECTION flick) {
    m_playerSwipeDir = flick;
    PopupTutorialControlCallback.Raise(*this);
}

}  // namespace mv
