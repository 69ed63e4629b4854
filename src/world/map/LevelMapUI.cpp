/*
 * Lays out one fixed set of level buttons for whichever zone is selected, and fades the whole map
 * in and out. Show reads the zone, places buttons, marker and road, scrolls to the marker, and
 * only then starts the fade. Taps leave through LevelChosen with the button's index. Show and Hide
 * share the fade, the waiting routine and the leaving flag, and each cancels what the other may
 * have left running, so they can follow each other at any moment.
 */
#include "world/map/LevelMapUI.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/levels/ZoneLevels.h"
#include "engine/platform/Resources.h"
#include "engine/render/Pictures.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/TweenUtils.h"
#include "world/map/DottedTrail.h"
#include "world/supply/SpaceshipUI.h"
#include "world/supply/SupplyShips.h"

namespace mv {
namespace {

constexpr int BOSS_INTERVAL = 5;
constexpr int TAGGED_BUTTONS = 5;
constexpr Vec2 MARKER_OFFSET{0, 50};
constexpr Vec2 MARKER_HOP{0, 10};
constexpr float MARKER_CLEARANCE = 260;
constexpr float MARKER_HOP_DURATION = 0.45f;
constexpr float FADE_IN_DURATION = 0.4f;
constexpr float FADE_OUT_DURATION = 0.2f;

// Every status other than locked and unlocked gets the finished face; a best completion differs
// only by its star.
const char* FaceOf(LEVEL_STATUS status) {
    if (status == LEVEL_STATUS::LOCKED) return "map_btn_lock";
    return status == LEVEL_STATUS::UNLOCKED ? "map_btn_unfinish" : "map_btn_finish";
}

std::vector<Vec2> ReadPath(ZONE_TYPE zone) {
    const auto text = Resources::ReadText("Background/MapData/" + ZoneManager::GetMapDataName(zone) + ".json");
    // Missing or malformed text yields no points instead of an exception. Entries that are not
    // objects are skipped, which moves the later points up to earlier levels.
    const auto document = nlohmann::json::parse(text.value_or("[]"), nullptr, /*allow_exceptions=*/false);
    std::vector<Vec2> points;
    for (const nlohmann::json& point : document) {
        if (point.is_object()) points.emplace_back(point.value("x", 0.f), point.value("y", 0.f));
    }
    return points;
}

}  // namespace

MV_NODE_TYPE(LevelButtonUI);
MV_NODE_TYPE(LevelMapUI);

void LevelButtonUI::SetLevelButtonUI(int levelIndex, LEVEL_STATUS status, bool isBoss) {
    m_levelIndex = levelIndex;
    m_status = status;
    auto& number = Child<Label>("Number");
    number.SetText(std::to_string(levelIndex + 1));
    number.SetActive(!isBoss);
    Child("Boss").SetActive(isBoss);
    Child<Sprite>("Face").SetSprite(FaceOf(status));
    Child("Glow").SetActive(status == LEVEL_STATUS::UNLOCKED);
    Child<Sprite>("Star").SetSprite(status == LEVEL_STATUS::BEST_COMPLETED ? "map_btn_star_on" : "map_btn_star_off");
    // Buttons are reused from zone to zone, so the star that UpdateLevelButtonsUI hides in ZONE_0
    // must be brought back here.
    SetSpeedRewardVisible(true);
    // Also undoes Hide, which makes every button untouchable.
    SetTouchable(status != LEVEL_STATUS::LOCKED);
}

// A zone without a usable path borrows that of ZONE_1. If that is empty as well, no level button
// is shown.
std::vector<Vec2> LevelMapUI::LoadPath(ZONE_TYPE zone) {
    const std::vector<Vec2> path = ReadPath(zone);
    return path.empty() ? ReadPath(ZONE_TYPE::ZONE_1) : path;
}

void LevelMapUI::OnCreate() {
    m_mapScrollable = &Child<ScrollArea>("MapScroll");
    m_spaceshipMap = &Child<SpaceshipUI>("MapShip");
    m_alienSprite = &Child("Marker");
    auto& alien = m_alienSprite->Child<Sprite>("Alien");
    alien.SetSprite(UserPlayer::Instance().GetAlienData().GetBigAlienSpriteName());
    // The hop moves the child "Alien" and not the marker, so the marker can be placed at a level
    // without disturbing the tween.
    TweenUtils::MoveBackForth(alien, MARKER_HOP, MARKER_HOP_DURATION).SetEase(Ease::OutQuad).SetAmbient();
    InitLevelButtons();
}

// Creates all the buttons once; UpdateLevelButtonsUI later switches off those that a zone does not
// need. A button's place in the list is its level index.
void LevelMapUI::InitLevelButtons() {
    Node& levels = Child("Levels");
    for (int i = 0; i < MAX_LEVELS; ++i) {
        auto& button = levels.Instantiate<LevelButtonUI>("world/Pieces#LevelButton");
        button.SetName(fmt::format("Level{}", i));
        if (i < TAGGED_BUTTONS) button.SetTag(fmt::format("LevelBtn{}", i));
        BindButton(button, [this, i] { LevelChosen.Raise(i); });
        m_levelButtonList.push_back(&button);
    }
}

void LevelMapUI::Show(bool animate) {
    const auto& zones = ZoneManager::Instance();
    SetActive(true);
    m_mapScrollable->SetScrollEnabled(true);
    Child<Sprite>("Ground").SetSprite(zones.GetPlanetMapMaterialName());
    Child<Sprite>("UpperTile").SetSprite(zones.GetPlanetMapTileSpriteName(true));
    Child<Sprite>("LowerTile").SetSprite(zones.GetPlanetMapTileSpriteName(false));
    UpdateLevelButtonsUI(zones.GetZone(), zones.GetZoneDifficulty());
    // Must follow the button update, since it reads the marker's new position and whether the
    // marker is shown.
    ScrollToOpenLevel(zones.GetZone(), zones.GetZoneDifficulty());

    m_spaceshipMap->SetActive(false);
    if (SupplyShips::Instance().IsMapShipDue()) m_spaceshipMap->Land();

    m_isLeaving = false;
    Child("Levels").SetOpacity(1);
    // A fade left over from Hide would end by deactivating the map that has just been shown again.
    m_fade.Kill();
    m_appearing.Stop();
    SetOpacity(animate ? 0 : 1);
    if (animate) m_appearing = Start(FadeInOnceDrawable());
}

// The ground is most of what the map shows: were it still decoding as the fade began, it would pop in part-way
// through. Until it can be drawn, the world map stays as it was.
Routine LevelMapUI::FadeInOnceDrawable() {
    while (!Pictures::PrepareBelow(*this)) co_await NextFrame();
    // The routine ends here and not with the fade, so HidesWhatIsBeneath turns true as the fade
    // begins.
    m_fade = Tweens::FadeTree(*this, 1, FADE_IN_DURATION);
}

void LevelMapUI::Hide() {
    m_mapScrollable->SetScrollEnabled(false);
    // The selection is gone at once, so a tap during the fade would ask for a level of no zone.
    for (LevelButtonUI* button : m_levelButtonList) button->SetTouchable(false);
    // What lies beneath comes back at once, so the numbers go at once, and the ground fades out between the two.
    m_isLeaving = true;
    Child("Levels").SetOpacity(0);
    // Without this, a map hidden while still waiting for its pictures would start to fade in
    // afterwards.
    m_appearing.Stop();
    m_fade.Kill();
    m_fade = Tweens::FadeTree(*this, 0, FADE_OUT_DURATION).OnComplete([this] { SetActive(false); });
}

void LevelMapUI::ScrollToOpenLevel(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    if (zone == ZONE_TYPE::ZONE_0) {
        m_mapScrollable->SetValue(0.5f);
        return;
    }
    const int won = ParseManager::Instance().GetTotalLevelCompleted(zone, difficulty);
    // Picks the end of the map by progress, with the half rounded down: of 15 levels, 6 won gives
    // 1 and 7 won gives 0.
    m_mapScrollable->SetValue(won < ZoneLevels::Count(zone, difficulty) / 2 ? 1 : 0);
    if (!m_alienSprite->IsActive()) return;

    // On a short screen, the levels half-way along would lie behind the title or the main buttons.
    const float y = m_alienSprite->WorldPosition().y;
    // With the screen's bottom at -480 and the marker at -400, the limit is -220, so the offset
    // changes by 180. The screen must be at least twice MARKER_CLEARANCE high, or the clamp's
    // bounds would cross.
    const float clearY = std::clamp(y, Screen::Bottom() + MARKER_CLEARANCE, Screen::Top() - MARKER_CLEARANCE);
    m_mapScrollable->SetOffset(m_mapScrollable->Offset() + clearY - y);
}

void LevelMapUI::UpdateLevelButtonsUI(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    std::vector<Vec2> path = LoadPath(zone);
    const std::vector<LEVEL_STATUS> statuses = ParseManager::Instance().GetLevelProgresses(zone, difficulty);
    // The shortest source sets the limit, so no index below runs past the path, the statuses or
    // the buttons: 20 levels with only 18 points show 18 buttons.
    const int count = std::min({ZoneLevels::Count(zone, difficulty), static_cast<int>(path.size()),
                                static_cast<int>(statuses.size()), MAX_LEVELS});
    path.resize(count);

    for (int i = 0; i < MAX_LEVELS; ++i) {
        LevelButtonUI& button = *m_levelButtonList[i];
        button.SetActive(i < count);
        if (i >= count) continue;
        button.SetPosition(path[i]);
        // Every fifth level is a boss: index 4, which is level 5, then index 9.
        button.SetLevelButtonUI(i, statuses[i], (i + 1) % BOSS_INTERVAL == 0);
        if (zone == ZONE_TYPE::ZONE_0) button.SetSpeedRewardVisible(false);
    }

    // With the first seven levels won and the next unlocked, this is 7: the marker stands at the
    // eighth point and the road is lit up to it. If nothing is unlocked it equals the number of
    // statuses, which hides the marker and lights the whole road.
    const int open = static_cast<int>(std::ranges::find(statuses, LEVEL_STATUS::UNLOCKED) - statuses.begin());
    m_alienSprite->SetActive(open < count);
    if (open < count) m_alienSprite->SetPosition(path[open] + MARKER_OFFSET);
    Child<DottedTrail>("Road").SetPoints(path, open);
}

}  // namespace mv
