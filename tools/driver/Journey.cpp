#include "driver/Journey.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "data/levels/ZoneLevels.h"
#include "desktop/AdvertScreen.h"
#include "driver/Players.h"
#include "driver/TutorialChecks.h"
#include "driver/WriteWatch.h"
#include "driver/bot/LevelBot.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "game/GameManager.h"
#include "parse/Object.h"
#include "parse/Users.h"
#include "ui/popup/PopupManager.h"
#include "world/menu/MainMenuController.h"
#include "world/story/StoryController.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

// A new player's way to the last key takes some thousands of touches.
constexpr int MOST_ACTIONS = 20000;
constexpr int SETTLE_FRAMES = 10;
// A level costs at most this much; more is put in before one is opened.
constexpr int LEVEL_STAMINA = 10;
// Looks at a popup this many times before closing it.
constexpr int POPUP_PATIENCE = 6;
// Half the length of one drag across the planets.
constexpr float PLANET_DRAG = 250;
// Longer than a long press.
constexpr float HOLD_SECONDS = 1.2f;

// An advert covers whatever step lies under it; the player waits for its end.
bool IsAdvertOnScreen() {
    const auto* advert = Scenes::Find<AdvertScreen>();
    return advert != nullptr && advert->IsActiveInHierarchy();
}

bool IsStoryOnScreen() {
    const auto* story = Scenes::Find<StoryController>();
    return story != nullptr && story->IsActiveInHierarchy();
}

// In the words of a connection that failed, or of a server that did.
bool IsRetryOffered() {
    const std::string offers[] = {Language::Get("msg_error_parse_retry", "Message"),
                                  Language::Get("msg_error_server_retry", "Message")};
    return std::ranges::any_of(Hands::FindAll("MESSAGE_BOX"), [&offers](Node* box) {
        return box->IsActiveInHierarchy() && std::ranges::count(offers, box->Child<Label>("Description").Text()) > 0;
    });
}

Vec2 Middle(const Node& node) { return node.WorldBounds().Centre(); }

// The first level of the main world's NORMAL track that is not yet won.
std::pair<ZONE_TYPE, int> NextCampaignLevel() {
    auto& player = ParseManager::Instance();
    for (int zone = 0; zone < ToInt(ZONE_TYPE::TOTAL); ++zone) {
        const auto z = static_cast<ZONE_TYPE>(zone);
        const int levels = ZoneLevels::Count(z, ZONE_DIFFICULTY_TYPE::NORMAL);
        for (int index = 0; index < levels; ++index) {
            if (!player.IsLevelCompleted(z, ZONE_DIFFICULTY_TYPE::NORMAL, index)) return {z, index};
        }
    }
    throw std::runtime_error("The whole campaign is won");
}

}  // namespace

bool IsTutorialDone(std::string_view key) { return ParseManager::Instance().IsTutorialCompleted(key); }

Journey::Journey(Device& device, std::optional<std::filesystem::path> shots)
    : m_device(device), m_shots(std::move(shots)) {
    if (m_shots) std::filesystem::create_directories(*m_shots);
}

void Journey::PlayOnUntil(std::string_view tutorialKey) {
    FollowUntil([key = std::string(tutorialKey)] { return IsTutorialDone(key); }, [this] { PlayNextLevel(); },
                tutorialKey);
}

void Journey::PlayNextLevel() {
    const auto [zone, index] = NextCampaignLevel();
    OpenLevel(zone, index);
}

void Journey::FollowUntil(const std::function<bool()>& isDone, const std::function<void()>& fallback,
                          std::string_view what) {
    for (int action = 0; action < MOST_ACTIONS; ++action) {
        // A key is stored as its first step shows; the steps and story after it are still the player's to see.
        if (isDone() && !TutorialStepOnScreen() && !IsStoryOnScreen()) return;
        if (!DoOneThing(fallback)) {
            m_device.Step(SETTLE_FRAMES);
        } else if (m_faults) {
            m_faults->Strike();
        }
    }
    if (m_shots) m_device.Shot(*m_shots / "stuck.png");
    throw std::runtime_error(fmt::format("No way on to {}", what));
}

bool Journey::DoOneThing(const std::function<void()>& fallback) {
    if (TakeRetry()) return true;
    const LoadingManager& loading = LoadingManager::Instance();
    // Half-way through a scene change neither scene is there, and a back key would reach the next one.
    if (loading.IsLoading() || loading.IsProgressing() || IsAdvertOnScreen()) return false;
    if (IsStoryOnScreen()) {
        m_device.Wait(1);
        m_device.TapAt({0, 0});
        return true;
    }
    if (DoTutorialStep() || GoThroughCards() || PlayLevelTurn() || DismissPopup()) return true;
    if (PopupManager::Current().GetTopPopup() || Scenes::Find<GameManager>()) return false;
    // The game goes on from its start by itself, or shows a box.
    const std::string& scene = Scenes::Active().Name();
    for (const SCENE_TYPE start : {SCENE_TYPE::INTRO_SCENE, SCENE_TYPE::LOGIN_MENU_SCENE}) {
        if (scene == LoadingManager::SceneName(start)) return false;
    }
    if (!Scenes::Find<MainMenuController>()) {
        // Another menu: back to the map, from where the next thing is found.
        ReturnToMap();
        return true;
    }
    fallback();
    return true;
}

// The offer to try a failed save again comes over any popup and the busy indicator, and the player takes it.
bool Journey::TakeRetry() {
    const Node* yes = Hands::FindTouchable("MESSAGE_BOX/Confirm");
    if (!yes || !IsRetryOffered()) return false;
    m_device.TapAt(Middle(*yes));
    return true;
}

void Journey::SaveRecord() {
    WriteWatch::End();
    ParseManager& player = ParseManager::Instance();
    // Saved only once nothing is left unsaved: a failed save keeps its changes for the next.
    do {
        const RoutineHandle saving = player.Start(player.SaveUser());
        for (float waited = 0; saving.IsRunning(); waited += SETTLE_FRAMES * Engine::FRAME_TIME) {
            if (waited > Hands::PATIENCE) throw std::runtime_error("The record is not saved");
            if (!TakeRetry()) m_device.Step(SETTLE_FRAMES);
        }
    } while (parse::Users::Current()->IsDirty());
}

bool Journey::DoTutorialStep() {
    PopupTutorialControlUI* popup = TutorialStepOnScreen();
    if (popup == nullptr) return false;
    // The step's own animations, such as a popup sliding in under it, end first.
    m_device.Step(SETTLE_FRAMES);
    if (TutorialStepOnScreen() != popup) return true;
    Shoot();
    CheckLayout(*popup);
    if (QuitHere(*popup)) return true;
    if (popup->WaitsForMessageTap()) {
        m_device.TapAt(Middle(popup->Child("Message")));
    } else if (Node* held = popup->StepTarget(); held && popup->WaitsForHold()) {
        m_device.Press(Middle(*held));
        m_device.Wait(HOLD_SECONDS);
        m_device.Lift();
    } else if (Node* tile = popup->StepTarget(); tile && popup->WaitsForTileTap()) {
        m_device.TapAt(Middle(*tile));
    } else if (Node* target = popup->StepTarget(); target && popup->StepDestination()) {
        m_device.DragAt(popup->DragGrip().value_or(Middle(*target)), Middle(*popup->StepDestination()),
                        /*holdSeconds=*/0.2f);
    } else if (target) {
        m_device.WaitUntil([target] { return Hands::CanTouch(*target); }, "the button of a tutorial step");
        m_device.TapAt(Middle(*target));
    } else if (popup->ExpectedSwipe() != DIRECTION::TOTAL) {
        m_device.Swipe(GameUtils::GetMoveFromDirection(popup->ExpectedSwipe()));
    } else {
        throw std::runtime_error("A tutorial step waits for nothing that can be done");
    }
    ++m_steps;
    return true;
}

bool Journey::TapUnlessGuided(std::string_view button) {
    m_device.WaitUntil([button] { return TutorialStepOnScreen() || Hands::FindTouchable(button); }, button);
    if (DoTutorialStep()) return false;
    m_device.Tap(button);
    return true;
}

bool Journey::PlayLevelTurn() {
    auto* game = Scenes::Find<GameManager>();
    if (game == nullptr) return false;
    if (Node* instruction = Hands::Find("GameOverInstruction"); instruction && instruction->IsActiveInHierarchy()) {
        m_device.TapAt({0, 0});
        return true;
    }
    const bool isSteady = !Tweens::IsTweening(Scenes::Camera());
    // A popup that is on its way out still holds the touches.
    const bool isFree = Hands::FindTouchable("TouchArea") != nullptr;
    if (game->Popups().GetTopPopup() || !isSteady || !isFree || !game->IsPlaying() || !game->Board().IsPlayerPhase()) {
        return false;
    }
    LevelBot(m_device).PlayTurn();
    return true;
}

bool Journey::GoThroughCards() {
    if (Hands::FindTouchable("Plate/Handle")) {
        m_device.DragAt({0, 200}, {0, -200});
        return true;
    }
    if (Hands::FindTouchable("NextCard")) {
        m_device.Tap("NextCard");
        return true;
    }
    return false;
}

bool Journey::DismissPopup() {
    const PopupUIBase* popup = PopupManager::Current().GetTopPopup();
    // A popup may bring a tutorial step of its own a moment after it has come in.
    m_popupFrames = popup == m_popupSeen ? m_popupFrames + 1 : 0;
    m_popupSeen = popup;
    if (popup == nullptr || !popup->IsAppeared() || m_popupFrames < POPUP_PATIENCE) return false;
    const std::string name = popup->Name();
    if (name == "REVIVE_PLAYER") {
        LevelBot(m_device).DeclineRevive();
        return true;
    }
    // The level is wanted, and so is the end of the one played.
    const bool goesOn = name == "LEVEL_INFO" || name == "END_GAME";
    for (const char* button : goesOn ? std::vector{"Confirm"} : std::vector{"Close", "Cancel", "Ok", "Confirm"}) {
        if (Hands::FindTouchable(name + "/" + button)) {
            m_device.Tap(name + "/" + button);
            return true;
        }
    }
    m_device.TapAt({0, 0});
    return true;
}

void Journey::OpenLevel(ZONE_TYPE zone, int levelIndex) {
    auto& player = ParseManager::Instance();
    if (player.GetStamina() < LEVEL_STAMINA) {
        // The server's gift between tutorials: a new player would wait for it.
        player.SetStamina(player.GetMaxStamina(), /*relative=*/false);
        SaveRecord();
    }
    const Node* map = Hands::Find("LevelMap");
    const bool isMapOpen = map && map->IsActiveInHierarchy();
    const std::string level = fmt::format("LevelMap/Level{}", levelIndex);
    const std::string planet = fmt::format("Planet{}/Globe", ToInt(zone));
    if (isMapOpen && ZoneManager::Instance().GetZone() == zone && Hands::FindTouchable(level)) {
        m_device.Tap(level);
    } else if (Hands::FindTouchable("MapBack")) {
        // Another planet's map, or the event's.
        m_device.Tap("MapBack");
    } else if (!isMapOpen && Hands::FindTouchable(planet)) {
        m_device.Tap(planet);
    } else if (const Node* far = Hands::Find(planet); !isMapOpen && far && !Hands::CanTouch(*far)) {
        // Out of sight, where a tutorial has scrolled the planets: the finger brings it back.
        const float lift = Middle(*far).y < 0 ? PLANET_DRAG : -PLANET_DRAG;
        m_device.DragAt({0, -lift}, {0, lift}, /*holdSeconds=*/0.1f);
    } else {
        // The map is still moving in or out.
        m_device.Step(SETTLE_FRAMES);
    }
}

void Journey::ReturnToMap() {
    if (!Scenes::Find<MainMenuController>() && !Global::IsBackButtonDisabled) m_device.Back();
}

// Each step is quit at once, the first time it shows; shown again after the new start, it is done. The way back to it
// is the one after any start: a box that a failed step of the start shows is taken like any other.
bool Journey::QuitHere(PopupTutorialControlUI& popup) {
    const Node* target = popup.StepTarget();
    const std::string step =
        fmt::format("{} {} {}", Scenes::Active().Name(),
                    popup.Child("Message").Child("Normal").Child<Label>("Label").Text(), target ? target->Name() : "");
    if (m_quitEvery <= 0 || !m_stepsSeen.insert(step).second) return false;
    if ((ToInt(m_stepsSeen.size()) - 1 + m_quitOffset) % m_quitEvery != 0) return false;
    spdlog::info("Quits at the tutorial step {}", step);
    m_device.Relaunch();
    ++m_quits;
    return true;
}

// Each kind of step once: its arrow and message, and every text on screen.
void Journey::CheckLayout(PopupTutorialControlUI& popup) {
    const std::string step = popup.Child("Message").Child("Normal").Child<Label>("Label").Text();
    if (!m_stepsChecked.insert(step).second) return;
    for (const std::string& problem : TutorialStepProblems(popup)) spdlog::error("At \"{}\": {}", step, problem);
    for (const std::string& problem : Hands::OverlappingTexts()) spdlog::error("At \"{}\": {}", step, problem);
}

void Journey::Shoot() {
    if (m_shots) m_device.Shot(*m_shots / fmt::format("{:03}.png", m_steps));
}

}  // namespace mv
