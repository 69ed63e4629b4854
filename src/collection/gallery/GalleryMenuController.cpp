/*
 * Builds the card gallery: a grid of common cards, a tag, and a grid of legendary ones, stacked in
 * one scrolling list. OnCreate works out the heights, and CreateGrid fills each grid and counts
 * the found cards for the label. A tap on an unlocked slot opens the shared preview, which slides
 * in and out. Whether the preview's background takes touches is also the record of whether it is
 * open, for the fade and the back key alike.
 */
#include "collection/gallery/GalleryMenuController.h"

#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/FileUtils.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"

namespace mv {
namespace {

constexpr int MAX_COLUMN = 4;
constexpr Vec2 GAP{152, 155};
constexpr float TAG_Y_GAP = 8;
constexpr Color DIMMED_FRAME{0.5f, 0.5f, 0.5f, 1};
constexpr Color DIMMED_ICON{0.55f, 0.55f, 0.65f, 1};

constexpr float FADE_IN_TIME = 0.3f;
constexpr float FADE_OUT_TIME = 0.15f;
constexpr float MOVE_OFFSET = 300;

void LeaveForMainMenu() { LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE); }

}  // namespace

MV_NODE_TYPE(GallerySlot);
MV_NODE_TYPE(GalleryCardPreview);
MV_NODE_TYPE(GalleryMenuController);

void GallerySlot::OnCreate() { BindButton("Frame", &UIBase::TriggerButtonCallback); }

void GallerySlot::SetPowerIndex(int powerIndex, POWER_CARD_RARITY rarity, bool unlocked) {
    auto& frame = Child<Button>("Frame");
    frame.SetSprite(rarity == POWER_CARD_RARITY::LEGENDARY ? "gallery_frame_legend" : "gallery_frame");
    // A locked card takes no touch, so its preview can't be opened.
    frame.SetTouchable(unlocked);
    frame.SetColor(unlocked ? Color::White() : DIMMED_FRAME);
    auto& icon = Child<Sprite>("Icon");
    icon.SetSprite(PowerCardFactory::GetSmallIconName(powerIndex, rarity) + (unlocked ? "" : "_gray"));
    icon.SetColor(unlocked ? Color::White() : DIMMED_ICON);
}

void GalleryCardPreview::OnCreate() {
    m_collider = &Child<Button>("Background");
    m_picture = &Child<Sprite>("Picture");
    m_pulse = &Child<Sprite>("Pulse");
    m_title = &Child("PowerName");
    m_collider->Clicked.Subscribe(this, &GalleryCardPreview::HidePreview);
}

void GalleryCardPreview::ShowPreview(int powerIndex, POWER_CARD_RARITY rarity) {
    // This must come before Slide, which reads IsPreviewActive to choose between fading in and
    // fading out.
    m_collider->SetTouchable(true);
    m_picture->SetSprite(FileUtils::LoadCardPreviewSprite(powerIndex, rarity));
    m_pulse->SetSprite(m_picture->SpriteName());
    Child<Label>("PowerName").SetText(PowerFactory::GetPowerName(powerIndex));
    Child<Label>("Description").SetText(PowerFactory::GetPowerDescription(powerIndex));

    // The picture starts 300 to the left and the title 300 to the right, and both slide to 0.
    // Hiding sends them back to the same sides.
    m_picture->SetX(-MOVE_OFFSET);
    m_title->SetX(MOVE_OFFSET);
    Slide(0, FADE_IN_TIME, Ease::OutQuad).OnComplete([this] {
        Tweens::Fade(*m_pulse, 0.25f, 1.8f).SetEase(Ease::Linear).SetLoops(FOREVER, Loop::Yoyo);
    });
}

void GalleryCardPreview::HidePreview() {
    m_collider->SetTouchable(false);
    // The pulse repeats forever on a node of its own, so it is stopped here by itself; killing the
    // tweens of the preview node is Slide's part.
    Tweens::Kill(*m_pulse);
    m_pulse->SetAlpha(0);
    Slide(MOVE_OFFSET, FADE_OUT_TIME, Ease::InQuad);
}

Tween GalleryCardPreview::Slide(float offset, float duration, Ease ease) {
    // A tap may come while the preview is still sliding in. Dropping the running sequence keeps
    // two of them from moving the same nodes.
    Tweens::Kill(*this);
    return Tweens::Sequence(*this)
        .Append(Tweens::FadeTree(*this, IsPreviewActive() ? 1 : 0, duration))
        .Join(Tweens::MoveX(*m_picture, -offset, duration).SetEase(ease))
        .Join(Tweens::MoveX(*m_title, offset, duration).SetEase(ease));
}

void GalleryMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_cardPreview = &Child<GalleryCardPreview>("Preview");
    BindButton("Back", LeaveForMainMenu);

    const int powers = PowerFactory::TotalPowers();
    // Rounds up, so a last row that is only partly filled gets its full height: 10 powers give 13
    // / 4 = 3 rows, 465 high.
    const int rows = (powers + MAX_COLUMN - 1) / MAX_COLUMN;
    const float gridHeight = static_cast<float>(rows) * GAP.y;
    Node& legendTag = Child("LegendTag");
    const float top = -2 * TAG_Y_GAP;
    // Positions run downward as negative y. The tag is placed by its middle, hence half its
    // height, with a gap of 8 above it and another below before the legendary grid.
    legendTag.SetY(top - gridHeight - TAG_Y_GAP - legendTag.Size().y / 2);
    const float legendTop = top - gridHeight - 2 * TAG_Y_GAP - legendTag.Size().y;

    int found = CreateGrid(POWER_CARD_RARITY::COMMON, top);
    found += CreateGrid(POWER_CARD_RARITY::LEGENDARY, legendTop);
    Child<Label>("CardCount/Label").SetText(fmt::format("{}/{}", found, 2 * powers));
    // Subtracting the negative tops adds their distances: both grids, the tag with its two gaps,
    // and a margin of 16 at each end. With 465 per grid and a tag 40 high, that is 930 + 40 + 48 =
    // 1018.
    Child<ScrollArea>("List").SetContentLength(gridHeight - legendTop - top);
}

int GalleryMenuController::CreateGrid(POWER_CARD_RARITY rarity, float top) {
    const auto& player = ParseManager::Instance();
    const bool isLegendary = rarity == POWER_CARD_RARITY::LEGENDARY;
    Node& grid = Child(isLegendary ? "LegendGrid" : "NormalGrid");
    // Slots are placed by their middle, so the grid starts half a cell below the top.
    grid.SetY(top - GAP.y / 2);

    int found = 0;
    for (const auto& power : Global::PlayerPowerList) {
        // The children already present give the next cell, so the grid must start out empty. Cell
        // 5 falls in column 1 of row 1, at (152, -155).
        const int cell = grid.ChildCount();
        const int index = power->m_powerInfo.m_powerIndex;
        const bool isFound = isLegendary ? player.GetCardLegendFound(index) : player.GetCardFound(index);
        auto& slot = grid.Instantiate<GallerySlot>("collection/GallerySlot");
        slot.SetName(fmt::format("Power{}", index));
        slot.SetPosition(GAP * Vec2(cell % MAX_COLUMN, -(cell / MAX_COLUMN)));
        slot.SetPowerIndex(index, rarity, isFound);
        slot.UIButtonClickCallback.Subscribe(this,
                                             [this, index, rarity] { m_cardPreview->ShowPreview(index, rarity); });
        if (isFound) ++found;
    }
    return found;
}

bool GalleryMenuController::AndroidBackButtonClicked() {
    // Popups come first for the back key. Without one, an open preview closes, and only then does
    // the key leave the scene.
    if (!BackKeyGoesToPopups()) m_cardPreview->IsPreviewActive() ? m_cardPreview->HidePreview() : LeaveForMainMenu();
    return true;
}

}  // namespace mv
