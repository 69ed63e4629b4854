#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "WorldTest.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "collection/cards/PowerCard.h"
#include "data/GameData.h"
#include "data/units/AlienCollectionData.h"
#include "driver/Cards.h"
#include "driver/Journey.h"
#include "driver/TutorialChecks.h"
#include "driver/bot/Levels.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "game/GameManager.h"
#include "game/effects/PathEffect.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "support/Redraws.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "world/tutorial/PopupTutorialControlUI.h"
#include "world/tutorial/TutorialManager.h"
#include "world/tutorial/TutorialMenuManager.h"
#include "world/tutorial/TutorialOverlay.h"
#include "world/tutorial/TutorialUnlock.h"

namespace mv {
namespace {

using enum TUTORIAL_MENU_STATE;

TutorialMenuEvent MenuEvent(int trigger, int step) {
    TutorialMenuEvent event;
    event.m_triggerState = trigger;
    event.m_step = step;
    return event;
}

TEST(TutorialRules, AStepShowsOnlyWhereEveryBitOfThePlaceIsOneOfItsOwn) {
    struct Case {
        int trigger;
        int state;
        bool isMatched;
    };
    const int mainAndSub = ToInt(MAIN_MENU) | ToInt(MAIN_SUB_MENU);
    for (const Case& c : {Case{mainAndSub, ToInt(MAIN_MENU), true}, Case{mainAndSub, ToInt(MAIN_SUB_MENU), true},
                          Case{mainAndSub, mainAndSub, true}, Case{ToInt(MAIN_MENU), mainAndSub, false},
                          Case{ToInt(MAIN_MENU), ToInt(MAIN_MAP_MENU), false}}) {
        EXPECT_EQ(MenuEvent(c.trigger, 0).IsTriggerStateMatched(c.state), c.isMatched) << c.trigger << " " << c.state;
    }
}

TEST(TutorialRules, MenuStepsLeaveTheListWhenTakenAndWaitForTheirCount) {
    std::vector<TutorialMenuEvent> events{MenuEvent(ToInt(MAIN_MENU), 0), MenuEvent(ToInt(MAIN_MAP_MENU), 0),
                                          MenuEvent(ToInt(MAIN_MENU), 0), MenuEvent(ToInt(MAIN_MENU), 1)};
    EXPECT_EQ(TutorialMenuRules::TakeEventQueue(events, ToInt(MAIN_MENU), 0).size(), 2u);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(TutorialMenuRules::TakeEventQueue(events, ToInt(MAIN_MENU), 0).empty()) << "shown once per scene";
    EXPECT_EQ(TutorialMenuRules::TakeEventQueue(events, ToInt(MAIN_MENU), 1).size(), 1u);
}

TEST(TutorialRules, ATurnsStepsStayButAWavesStepIsShownOnce) {
    TutorialEvent turn;
    turn.m_step = 1;
    TutorialEvent wave = turn;
    wave.m_isWave = true;
    std::vector<TutorialEvent> events{turn, wave};

    EXPECT_EQ(TutorialLevelRules::TakePlayerEvents(events, 1, 1).size(), 2u);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(TutorialLevelRules::TakePlayerEvents(events, 0, 1).size(), 0u);
    EXPECT_EQ(TutorialLevelRules::TakePlayerEvents(events, 1, 2).size(), 1u);
}

TEST(TutorialRules, RefillStepsWaitForTheirKindOfTileAndAreShownOnce) {
    const auto refill = [](TILE_TYPE type) {
        TutorialEvent event;
        event.m_type = TUTORIAL_EVENT_TYPE::SELECT_TILE;
        event.m_isRefillEvent = true;
        event.m_tileType = type;
        return event;
    };
    std::vector<TutorialEvent> events{refill(TILE_TYPE::POTION), refill(TILE_TYPE::WEAPON), refill(TILE_TYPE::POTION)};
    TileTypeFlags dropped{};
    EXPECT_EQ(TutorialLevelRules::FirstDroppedType(events, dropped), TILE_TYPE::TOTAL);
    dropped.at(ToIndex(TILE_TYPE::WEAPON)) = dropped.at(ToIndex(TILE_TYPE::POTION)) = true;
    EXPECT_EQ(TutorialLevelRules::FirstDroppedType(events, dropped), TILE_TYPE::POTION) << "the list's order decides";

    EXPECT_EQ(TutorialLevelRules::TakeRefillEvents(events, TILE_TYPE::POTION).size(), 2u);
    EXPECT_EQ(TutorialLevelRules::FirstDroppedType(events, dropped), TILE_TYPE::WEAPON);
    EXPECT_TRUE(TutorialLevelRules::TakeRefillEvents(events, TILE_TYPE::POTION).empty());
}

class TutorialTest : public GameTest {
protected:
    void SetUp() override {
        device.Launch();
        SignUpAsGuest(device);
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    static ParseManager& Player() { return ParseManager::Instance(); }

    PopupTutorialControlUI& WaitForStep() {
        device.WaitUntil([] { return TutorialStepOnScreen() != nullptr; }, "a tutorial step");
        device.Wait(0.5f);
        return *TutorialStepOnScreen();
    }

    // Taps what the next step points at, after the story of a new player.
    void TapStepTarget() { device.TapAt(WaitForStepTarget().WorldBounds().Centre()); }

    // What the next step points at, once it can be touched.
    const Node& WaitForStepTarget() {
        WaitPastTheStoryFor(
            device,
            [this](const PopupTutorialControlUI& step) {
                return step.StepTarget() && step.StepTarget() != m_lastTarget && Hands::CanTouch(*step.StepTarget());
            },
            "a step with a button");
        m_lastTarget = TutorialStepOnScreen()->StepTarget();
        return *m_lastTarget;
    }

    // The meadow's first level, whose steps teach the cards, with or without one to play.
    PopupTutorialControlUI& StartFirstCardLevel(bool hasCard) {
        SkipTutorials("tut_lvl_n1");
        Player().SetLevelProgress(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL, 0, LEVEL_STATUS::UNLOCKED);
        PowerPage page{};
        if (hasCard) page[0] = GrantCard(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
        Player().SetEquippedPowers(page);
        ZoneManager::Instance().SetZone(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        // The day's gifts come first.
        for (device.Wait(1); PopupManager::Current().PopupCount() > 0; device.Wait(1)) device.Back();
        device.Tap("LevelMap/Level0");
        device.Tap("LEVEL_INFO/Confirm");
        WaitForScene(device, SCENE_TYPE::GAME_SCENE);
        PopupTutorialControlUI& step = WaitForStep();
        EXPECT_TRUE(step.WaitsForMessageTap()) << "the crystals are explained first";
        device.TapAt(step.Child("Message").WorldBounds().Centre());
        device.Wait(0.5f);
        return step;
    }

    // The level of that tutorial, with every other tutorial behind the player, and cards for it.
    // `lay` may change the level first.
    TutorialSet EnterTutorialLevel(const std::string& key, const std::function<void(LevelData&)>& lay = {}) {
        const std::vector<TutorialSet> sets = TutorialFiles::ReadLevelSets();
        const TutorialSet& set = *std::ranges::find(sets, key, &TutorialSet::m_tutorialKey);
        const auto level = std::ranges::find_if(LevelCatalogue(), [&set](const CatalogueLevel& each) {
            return each.zone == set.m_zone && each.difficulty == set.m_difficulty &&
                   each.data->m_levelIndex == set.m_levelIndex;
        });
        if (level == LevelCatalogue().end()) throw std::runtime_error("No level for " + key);
        CatalogueLevel entered = *level;
        if (lay) {
            entered.data = std::make_shared<LevelData>(*level->data);
            lay(*entered.data);
        }
        SkipTutorials(key);
        OutfitPlayerFor(entered);
        EnterLevel(device, entered);
        return set;
    }

    // The level's first step, after the robots have introduced themselves.
    PopupTutorialControlUI& WaitForLevelStep(GameManager& game) {
        device.WaitUntil(
            [&] {
                if (const PopupUIBase* popup = game.Popups().GetTopPopup(); popup && popup->IsAppeared()) {
                    device.TapAt({0, 0});
                }
                return TutorialManager::Instance() && TutorialManager::Instance()->ShownStep();
            },
            "a step of the level");
        return WaitForStep();
    }

    static TUTORIAL_EVENT_TYPE ShownStepType() {
        const TutorialEvent* event = TutorialManager::Instance()->ShownStep();
        return event != nullptr ? event->m_type : TUTORIAL_EVENT_TYPE::TOTAL;
    }

    // Hidden strips are inactive, so only those on screen are found.
    static std::size_t ShownPathStrips(GameManager& game) {
        const auto paths = game.FindAll<PathEffect>(/*includeInactive=*/true);
        return paths.size() == 1 ? paths.front()->FindAll<Sprite>().size() : 0;
    }

    // The moon's map, come back to from the level that gives the first card, with the card held.
    void BackOnTheMapFromTheFirstCardsLevel() {
        SkipTutorials(Global::KEY_UNLOCK_MAIN_BUTTONS);
        Player().SetLevelProgress(ZONE_TYPE::ZONE_0, ZONE_DIFFICULTY_TYPE::NORMAL, 4, LEVEL_STATUS::COMPLETED);
        GrantCard(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
        ZoneManager::Instance().SetZone(ZONE_TYPE::ZONE_0, ZONE_DIFFICULTY_TYPE::NORMAL);
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    const Node* m_lastTarget = nullptr;
};

TEST_F(TutorialTest, ChoosingSetsTheLaterMatchWinsAndDoneOrDisabledSetsNeverMatch) {
    TutorialMenuSet always;
    always.m_tutorialKey = "tut_test_always";
    TutorialMenuSet byLevel = always;
    byLevel.m_tutorialKey = "tut_test_level";
    byLevel.m_matchType = TUTORIAL_MATCH_TYPE::BY_PLAYER_LEVEL;
    byLevel.m_levelIndex = Player().GetPlayerLevelIndex() + 1;
    EXPECT_TRUE(TutorialMenuRules::IsSetMatched(always)) << "an empty key to wait for";
    EXPECT_TRUE(TutorialMenuRules::IsSetMatched(byLevel));
    byLevel.m_levelIndex += 1;
    EXPECT_FALSE(TutorialMenuRules::IsSetMatched(byLevel)) << "one level too early";

    always.m_disableKey = "tut_test_disabled";
    Player().AddCompletedTutorial("tut_test_disabled");
    EXPECT_FALSE(TutorialMenuRules::IsSetMatched(always));
    Player().AddCompletedTutorial("tut_test_level");
    byLevel.m_levelIndex = 1;
    EXPECT_FALSE(TutorialMenuRules::IsSetMatched(byLevel));

    auto& manager = dynamic_cast<TutorialMenuManager&>(device.WaitFor("Tutorials"));
    TutorialMenuSet first;
    first.m_tutorialKey = "tut_test_first";
    TutorialMenuSet second = first;
    second.m_tutorialKey = "tut_test_second";
    manager.SetTutorialSets({first, second});
    manager.InitTutorialMenuManager();
    EXPECT_EQ(manager.GetCurrentTutorialScriptKey(), "tut_test_second");
}

// The map's step to the hatchery comes once the first hatch can be paid for, not with the first DNA of each kind.
TEST_F(TutorialTest, TheStepToTheHatcheryWaitsForTheDNAThatAHatchTakes) {
    const std::vector<TutorialMenuSet> sets = TutorialFiles::ReadMenuSets("MainMenu");
    const auto hatching = std::ranges::find(sets, Global::KEY_GO_HATCH, &TutorialMenuSet::m_tutorialKey);
    ASSERT_NE(hatching, sets.end());
    const std::vector<int>& costs = Global::AlienCollectionData->GetHatchDNACosts();
    for (const ALIEN_DNA missing : EnumValues<ALIEN_DNA>()) {
        std::vector<int> dna = costs;
        dna.at(ToIndex(missing)) -= 1;
        Player().SetDNA(dna, /*relative=*/false);
        EXPECT_FALSE(TutorialMenuRules::IsSetMatched(*hatching)) << "one " << EnumName(missing) << " short";
    }
    Player().SetDNA(costs, /*relative=*/false);
    EXPECT_TRUE(TutorialMenuRules::IsSetMatched(*hatching));
}

// A message may bring a planet into view first; a step that waits for a click keeps the map still under the finger.
TEST_F(TutorialTest, AMessageScrollsItsAreaFirstAndAClickFreezesIt) {
    TutorialMenuEvent message = MenuEvent(ToInt(MAIN_MENU), 0);
    message.m_msg = "tut_msg_go_planet";
    message.m_scrollAreaTag = "PlanetScroll";
    message.m_scrollValue = 0.3f;
    TutorialMenuEvent click = message;
    click.m_type = TUTORIAL_MENU_EVENT_TYPE::CLICK_BUTTON;
    click.m_step = 1;
    click.m_targetButtonTag = "Planet0";
    TutorialMenuSet set;
    set.m_tutorialKey = "tut_test_scroll";
    set.m_eventList = {message, click};

    auto& manager = dynamic_cast<TutorialMenuManager&>(device.WaitFor("Tutorials"));
    auto& scroll = dynamic_cast<ScrollArea&>(device.WaitFor("PlanetScroll"));
    manager.SetTutorialSets({set});
    manager.InitTutorialMenuManager();
    ASSERT_TRUE(manager.ActivateMenuTutorial(MAIN_MENU));
    EXPECT_NEAR(scroll.Value(), 0.3f, 1e-4f);
    EXPECT_TRUE(scroll.IsScrollEnabled()) << "a message leaves the player free to look around";
    manager.ShowNextEvent();
    ASSERT_TRUE(manager.ActivateMenuTutorial(MAIN_MENU));
    EXPECT_FALSE(scroll.IsScrollEnabled());
}

// The card is the player's own choice: without one, the card's steps are left out rather than holding the level up.
TEST_F(TutorialTest, ACardsStepsAreLeftOutWithoutACard) {
    const PopupTutorialControlUI& step = StartFirstCardLevel(/*hasCard=*/false);
    EXPECT_FALSE(step.IsActiveInHierarchy());
    EXPECT_FALSE(Global::IsBackButtonDisabled);
}

// Holding the card shows it, and the step goes on once it is put away; dragging it onto the robot plays it.
TEST_F(TutorialTest, ACardIsShownByHoldingItAndPlayedByDraggingItWhereTheStepSays) {
    PopupTutorialControlUI& step = StartFirstCardLevel(/*hasCard=*/true);
    ASSERT_TRUE(step.IsActiveInHierarchy() && step.WaitsForHold());
    device.Press(step.StepTarget()->WorldBounds().Centre());
    device.WaitFor("POWER_CARD_PREVIEW");
    device.Wait(0.5f);
    EXPECT_FALSE(step.IsActiveInHierarchy()) << "the card is in the way of nothing";
    device.Lift();
    device.TapAt({0, 0});  // the card is put away
    device.WaitUntil([&] { return step.IsActiveInHierarchy() && step.StepDestination() != nullptr; }, "the drag");

    GameManager& game = *Scenes::Find<GameManager>();
    // Put away, the card is drawn in its own colours again, not as it was while held.
    PowerSlot& slot = *game.HUD().PowerSlots().front();
    for (const char* part : {"Icon", "Frame"}) {
        EXPECT_EQ(slot.Child<Sprite>(part).GetColor(), Color::White()) << part << " still dimmed";
    }
    const auto robot = [&] { return game.Board().m_monsterManager->FindMonsterByTag(1); };
    ASSERT_EQ(static_cast<const Node*>(robot()), step.StepDestination()) << "the step points at the walled-in robot";
    const int before = robot()->Health();
    device.DragAt(step.StepTarget()->WorldBounds().Centre(), step.StepDestination()->WorldBounds().Centre(), 0.2f);
    device.WaitUntil([&] { return !step.IsActiveInHierarchy() && !game.Board().m_isOtherActionGoing; }, "the strike");
    EXPECT_TRUE(robot() == nullptr || robot()->Health() < before);
    EXPECT_FALSE(Global::IsBackButtonDisabled);
}

// A new player is led from the map into the first level, where only the swipe that a step asks for moves the alien,
// and the level's tutorial is done once the level is won.
TEST_F(TutorialTest, TheFirstLevelIsReachedByItsStepsAndLetsOnlyTheAskedSwipeThrough) {
    EXPECT_TRUE(Global::IsBackButtonDisabled) << "a step of the map is on screen";
    TapStepTarget();  // the first planet
    TapStepTarget();  // its first level
    TapStepTarget();  // start
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
    GameManager& game = *Scenes::Find<GameManager>();
    device.WaitUntil([&] { return game.IsPlaying(); }, "the level to begin");

    // The robots of the level introduce themselves first.
    device.WaitUntil(
        [&] {
            if (const PopupUIBase* popup = game.Popups().GetTopPopup(); popup && popup->IsAppeared()) {
                device.TapAt({0, 0});
            }
            return TutorialStepOnScreen() != nullptr;
        },
        "the first step of the level");
    PopupTutorialControlUI& step = WaitForStep();
    ASSERT_TRUE(step.WaitsForMessageTap());
    device.TapAt(step.Child("Message").WorldBounds().Centre());
    device.WaitUntil([&] { return step.ExpectedSwipe() == DIRECTION::RIGHT; }, "the swipe step");
    EXPECT_EQ(ShownPathStrips(game), 1U) << "the slide is previewed";

    const Vec2 before = game.Board().m_alien->WorldPosition();
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::UP));
    device.Wait(1);
    EXPECT_EQ(game.Board().m_alien->WorldPosition(), before) << "the wrong way is held back";
    EXPECT_TRUE(step.IsActiveInHierarchy());
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::RIGHT));
    device.WaitUntil([&] { return game.Board().m_alien->WorldPosition() != before; }, "the alien to slide");
    EXPECT_EQ(ShownPathStrips(game), 0U);

    EXPECT_FALSE(Player().IsTutorialCompleted(Global::KEY_LEVEL_1));
    WinLevel(device);
    device.Tap("END_GAME/Confirm");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_TRUE(Player().IsTutorialCompleted(Global::KEY_LEVEL_1));
}

// A message that points at a tile goes on by a tap on that tile, as by one on the message.
TEST_F(TutorialTest, ALevelsMessageGoesOnByATapOnTheTileItPointsAt) {
    EnterTutorialLevel("tut_lvl_2");
    GameManager& game = *Scenes::Find<GameManager>();
    PopupTutorialControlUI& arrows = WaitForLevelStep(game);
    ASSERT_EQ(ShownStepType(), TUTORIAL_EVENT_TYPE::SELECT_TILE);
    device.TapAt(arrows.PointedAt()->WorldBounds().Centre());
    device.WaitUntil([] { return ShownStepType() == TUTORIAL_EVENT_TYPE::MOVE_ALIEN; }, "the swipe step");
}

// A message followed by a swipe step goes on by that swipe, which is made, and by no other: the first level's words,
// and the second's, which point at an arrow and ask the alien to slide into it.
class MessageFlickTest : public TutorialTest,
                         public testing::WithParamInterface<std::tuple<std::string, TUTORIAL_EVENT_TYPE>> {};

TEST_P(MessageFlickTest, ALevelsMessageGoesOnByTheFlickThatItsNextStepAsksForAndByNoOther) {
    const auto& [key, type] = GetParam();
    EnterTutorialLevel(key);
    GameManager& game = *Scenes::Find<GameManager>();
    WaitForLevelStep(game);
    ASSERT_EQ(ShownStepType(), type);
    const Vec2 before = game.Board().m_alien->WorldPosition();
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::UP));
    device.Wait(1);
    EXPECT_EQ(ShownStepType(), type) << "a flick the next step does not ask for";
    EXPECT_EQ(game.Board().m_alien->WorldPosition(), before);
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::RIGHT));
    device.WaitUntil([&] { return game.Board().m_alien->WorldPosition() != before; }, "the alien to slide");
}

INSTANTIATE_TEST_SUITE_P(EachMessage, MessageFlickTest,
                         testing::Values(std::tuple{"tut_lvl_1", TUTORIAL_EVENT_TYPE::SHOW_MESSAGE},
                                         std::tuple{"tut_lvl_2", TUTORIAL_EVENT_TYPE::SELECT_TILE}),
                         [](const testing::TestParamInfo<MessageFlickTest::ParamType>& info) {
                             return std::get<0>(info.param);
                         });

// A flick that a message does not take is forgotten: a tap after it goes on, as any tap does, where the message
// waited for ever once a flick had missed it.
TEST_F(TutorialTest, AMessageFlickedTheWrongWayStillGoesOnByATap) {
    EnterTutorialLevel("tut_lvl_1");
    GameManager& first = *Scenes::Find<GameManager>();
    const PopupTutorialControlUI& step = WaitForLevelStep(first);
    ASSERT_EQ(ShownStepType(), TUTORIAL_EVENT_TYPE::SHOW_MESSAGE);
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::UP));
    device.Wait(1);
    device.TapAt(step.MessageBox().WorldBounds().Centre());
    device.WaitUntil([] { return ShownStepType() == TUTORIAL_EVENT_TYPE::MOVE_ALIEN; }, "the swipe step");
}

// The light around the health bar takes in the heart at its end, which stands out of the bar, and follows the bar when
// the screen changes its shape.
TEST_F(TutorialTest, TheHealthStepFramesTheBarWithItsHeartAndKeepsToItAsTheScreenChanges) {
    EnterTutorialLevel("tut_lvl_1");
    GameManager& game = *Scenes::Find<GameManager>();
    const PopupTutorialControlUI& first = WaitForLevelStep(game);
    device.TapAt(first.MessageBox().WorldBounds().Centre());
    device.WaitUntil([] { return ShownStepType() == TUTORIAL_EVENT_TYPE::MOVE_ALIEN; }, "the swipe step");
    device.Swipe(GameUtils::GetMoveFromDirection(DIRECTION::RIGHT));
    device.WaitUntil([] { return ShownStepType() == TUTORIAL_EVENT_TYPE::HIGHLIGHT_HUD; }, "the health step");
    const PopupTutorialControlUI& step = WaitForStep();

    Node& bar = game.HUD().Child("Stats/HP");
    const auto expectFramed = [&](std::string_view when) {
        const Rect frame = step.HighlightBar().WorldBounds();
        for (const char* part : {"Fill", "Icon"}) {
            EXPECT_TRUE(frame.Contains(bar.Child(part).DrawnBounds())) << part << " sticks out of the frame " << when;
        }
    };
    expectFramed("as the step shows");
    // As a window does that the player makes taller while the step shows, which moves the display around the board.
    const float height = Screen::Height();
    Screen::SetHeight(Screen::MAX_HEIGHT);
    device.Step(2);
    expectFramed("on the taller screen");
    Screen::SetHeight(height);
}

// The shops' reward comes once the map is at rest: not between two steps of one set, as the sub-menu that the first
// opened flies in, nor over the friends' list, where the set goes on.
TEST_F(TutorialTest, TheVipRewardWaitsUntilNoStepLeadsThePlayer) {
    ComeBackBefore(device, {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC});
    ASSERT_FALSE(Player().GetIsVIPRewarded());
    for (bool isLast = false; !isLast;) {
        const Node& target = WaitForStepTarget();
        device.Wait(1);
        EXPECT_EQ(Hands::Find("SHOP_NOTICE"), nullptr) << "over the step that points at " << target.Name();
        isLast = target.Tag() == "SocialAccept";
        device.TapAt(target.WorldBounds().Centre());
    }
    // It comes once the last step is done and the player is back on the map at rest.
    device.WaitForGone("#SocialAccept");
    device.Tap("FRIEND/Close");
    device.Tap("SocialButton");
    device.WaitFor("SHOP_NOTICE");
    EXPECT_TRUE(Player().GetIsVIPRewarded());
}

// The friend whom the game sends a new player counts among the friends at once, on the tab where it was accepted.
TEST_F(TutorialTest, TheFriendSentByTheGameCountsOnceAccepted) {
    ComeBackBefore(device, {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC});
    while (true) {
        const Node& target = WaitForStepTarget();
        device.TapAt(target.WorldBounds().Centre());
        if (target.Tag() == "SocialAccept") break;
    }
    device.WaitForGone("#SocialAccept");
    device.ExpectText("FRIEND/FriendCount", fmt::format("Friends 1 / {}", Global::GameData->MAX_FRIEND_COUNT));
}

// Left alone while a step points at the first level and then at its start, the zone's map and the level's popup
// show only ambient motion: the hand's tap, the glow behind the level, the lights along the popup's edges, the alien.
// The window draws that a few times a second, and little of the screen: not the world map hidden under the zone's.
TEST_F(TutorialTest, AtRestTheStepsToTheFirstLevelAreDrawnOnlyInTheStepsOfAmbientMotion) {
    constexpr float SECONDS = 3;
    TapStepTarget();  // the first planet
    for (const char* screen : {"the zone's map", "the level's popup"}) {
        const Node& target = WaitForStepTarget();
        const Redraws redraws = RedrawsAtRest(device, SECONDS);
        EXPECT_LE(redraws.frames, SECONDS / Time::AMBIENT_STEP + 1) << screen;
        EXPECT_LE(redraws.screens / SECONDS, 0.5f / Time::AMBIENT_STEP) << screen << ": screens drawn each second";
        device.TapAt(target.WorldBounds().Centre());
    }
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
}

// The step that asks a new player to tap their first card brings the whole card forward, not its frame alone: its icon,
// its badge and every label leave their mark in the picture, as on any other card.
TEST_F(TutorialTest, TheFirstCardIsDrawnWholeAtTheStepThatPointsAtIt) {
    SkipTutorials("tut_after_equip_card");
    const PowerCardPtr card = GrantCard(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
    ASSERT_EQ(card->m_cardState, CARD_STATE::BRAND_NEW);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    for (device.Wait(1); PopupManager::Current().PopupCount() > 0; device.Wait(1)) device.Back();
    device.Tap("AlienButton");
    device.Tap("HiveButton");
    const Node& target = WaitForStepTarget();
    auto& shown = dynamic_cast<PowerCard&>(device.WaitFor("#PowerCard0"));
    ASSERT_EQ(shown.Data(), card);
    ASSERT_TRUE(target.IsDescendantOf(shown)) << "the step points at the first card";

    std::vector<Node*> parts{&shown.Child("Power"), &shown.Child("State")};
    for (Label* label : shown.FindAll<Label>()) {
        if (!label->Text().empty()) parts.push_back(label);
    }
    ASSERT_GE(parts.size(), 5U) << "the mana cost, the level and the stats are written";
    // The first picture opens the window, which the pictures of the screen wait for before it fades in.
    device.Shot(device.Home() / "first.png");
    device.Wait(1);
    const auto picture = [&](const char* file) {
        device.Shot(device.Home() / file);
        return Files::Read(device.Home() / file).value();
    };
    for (Node* part : parts) {
        ASSERT_TRUE(part->IsActiveInHierarchy()) << part->Name();
        const std::string with = picture("with.png");
        part->SetActive(false);
        const std::string without = picture("without.png");
        part->SetActive(true);
        EXPECT_FALSE(with == without) << part->Name() << " is not drawn";
    }
}

// Back on the moon's map from the level that gives the first card, the steps take the player to it at once: the next
// level speaks of dragging a card, and a later level's steps on the planets would win over these ones and keep the main
// buttons hidden for good.
TEST_F(TutorialTest, BackOnTheMapFromTheFirstCardsLevelTheStepsLeadToTheCard) {
    BackOnTheMapFromTheFirstCardsLevel();
    for (const char* button : {"AlienButton", "HiveButton"}) {
        const Node& target = WaitForStepTarget();
        ASSERT_EQ(target.Name(), button);
        device.TapAt(target.WorldBounds().Centre());
    }
    WaitForScene(device, SCENE_TYPE::HIVE_MENU_SCENE);
}

// The same steps on the shortest and the tallest screens, in English and in Japanese, whose labels take other room: the
// hand on each button and the ring its tap grows leave every label whole and stay on the screen, the first button
// standing at the screen's edge as it does.
class FirstCardStepsTest : public TutorialTest, public testing::WithParamInterface<std::tuple<float, LanguageCode>> {
protected:
    void TearDown() override {
        Language::SwitchLanguage(LanguageCode::EN);
        TutorialTest::TearDown();
    }
};

TEST_P(FirstCardStepsTest, TheHandAndItsRingLeaveEveryLabelWhole) {
    const auto& [height, language] = GetParam();
    ASSERT_TRUE(Language::SwitchLanguage(language));
    Screen::SetHeight(height);
    BackOnTheMapFromTheFirstCardsLevel();
    for (const char* button : {"AlienButton", "HiveButton"}) {
        const Node& target = WaitForStepTarget();
        ASSERT_EQ(target.Name(), button);
        // The menu slides in.
        device.Wait(1);
        EXPECT_THAT(TutorialStepProblems(*TutorialStepOnScreen()), testing::IsEmpty()) << "at " << button;
        device.TapAt(target.WorldBounds().Centre());
    }
}

INSTANTIATE_TEST_SUITE_P(EachScreen, FirstCardStepsTest,
                         testing::Combine(testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT),
                                          testing::Values(LanguageCode::EN, LanguageCode::JA)),
                         [](const testing::TestParamInfo<FirstCardStepsTest::ParamType>& info) {
                             return fmt::format("{:.0f}_{}", std::get<0>(info.param),
                                                LanguageName(std::get<1>(info.param)));
                         });

// A button stays grey while its feature is shut, and takes its colours back the moment the tutorial that opens it is
// done, while the menu is on screen.
TEST_F(TutorialTest, AShutFeaturesButtonIsGreyUntilItsTutorialIsDoneThenAtOnceItsOwnColours) {
    SkipTutorials(Global::KEY_UNLOCK_SHOP);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    auto& shops = dynamic_cast<Button&>(device.WaitFor("ShopsButton"));
    auto& social = dynamic_cast<Button&>(device.WaitFor("SocialButton"));
    const auto& shopsIcon = shops.Child<Sprite>("Icon");
    const Color ownColor = social.GetColor();
    device.Wait(0.1f);
    ASSERT_TRUE(shops.Child<TutorialUnlock>("Unlock").IsLocked());
    EXPECT_FALSE(social.FindChild<TutorialUnlock>("Unlock")->IsLocked());
    for (const Visual* visual : {static_cast<const Visual*>(&shops), static_cast<const Visual*>(&shopsIcon)}) {
        EXPECT_EQ(visual->GetColor().r, TutorialUnlock::LOCKED_TINT.r) << visual->Name();
    }
    EXPECT_EQ(social.GetColor().r, 1);

    Player().AddCompletedTutorial(Global::KEY_UNLOCK_SHOP);
    EXPECT_FALSE(shops.Child<TutorialUnlock>("Unlock").IsLocked());
    EXPECT_EQ(shops.GetColor().r, ownColor.r);
    EXPECT_EQ(shopsIcon.GetColor().r, social.Child<Sprite>("Icon").GetColor().r);
}

// Each level's tutorial, played as a player would up to its last step, on the shortest and the tallest screens, in
// English and in Japanese, whose words take other room. Every step, once it has settled, keeps its message off the
// alien, the display and the slide, and off the cells and the pieces that the step names, and its words whole in it.
class LevelTutorialTest : public TutorialTest,
                          public testing::WithParamInterface<std::tuple<std::string, float, LanguageCode>> {
protected:
    void TearDown() override {
        Language::SwitchLanguage(LanguageCode::EN);
        TutorialTest::TearDown();
    }

    // The journey answers a step once it has stood still for ten frames.
    static constexpr int SETTLED_FRAMES = 8;

    // A slide drawn to stop at the first robot is told as ramming it, so a robot stands at its end.
    static void ExpectASlideToARobotMeetsOne(const TutorialEvent& event) {
        if (event.m_type != TUTORIAL_EVENT_TYPE::MOVE_ALIEN || !event.m_isPathBlockByRobot) return;
        const auto* path = Scenes::Find<PathEffect>();
        const std::vector<Node*> parts = path ? path->Parts() : std::vector<Node*>{};
        EXPECT_TRUE(!parts.empty() && dynamic_cast<const TileMonster*>(parts.back()))
            << "at " << event.m_msg << ", the slide drawn to stop at a robot meets none";
    }

    // Counts the frames that the step on screen has been shown, and checks it once it has settled.
    void Watch(std::map<std::string, int>& frames) {
        const TutorialManager* tutorial = TutorialManager::Instance();
        const TutorialEvent* event = tutorial != nullptr ? tutorial->ShownStep() : nullptr;
        const PopupTutorialControlUI* step = TutorialStepOnScreen();
        if (event == nullptr || step == nullptr) return;
        if (++frames[event->m_msg] == SETTLED_FRAMES) {
            EXPECT_THAT(TutorialStepProblems(*step), testing::IsEmpty()) << "at " << event->m_msg;
            ExpectASlideToARobotMeetsOne(*event);
        }
    }
};

std::vector<std::string> LevelTutorialKeys() {
    std::vector<std::string> keys;
    for (const TutorialSet& set : TutorialFiles::ReadLevelSets()) keys.push_back(set.m_tutorialKey);
    return keys;
}

TEST_P(LevelTutorialTest, EachStepKeepsItsMessageOffTheAlienAndWhatItNames) {
    const auto& [key, height, language] = GetParam();
    ASSERT_TRUE(Language::SwitchLanguage(language));
    Screen::SetHeight(height);
    const TutorialSet set = EnterTutorialLevel(key);

    std::map<std::string, int> frames;
    device.SetFrameRunner([&](Engine& engine) {
        engine.Step();
        Watch(frames);
    });
    const auto isSettled = [&frames](const TutorialEvent& event) { return frames[event.m_msg] >= SETTLED_FRAMES; };
    Journey(device).FollowUntil([&] { return std::ranges::all_of(set.m_playerEventList, isSettled); },
                                [] { throw std::runtime_error("The level ended before each of its steps had shown"); },
                                set.m_tutorialKey);
    device.SetFrameRunner({});
}

INSTANTIATE_TEST_SUITE_P(EachSet, LevelTutorialTest,
                         testing::Combine(testing::ValuesIn(LevelTutorialKeys()),
                                          testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT),
                                          testing::Values(LanguageCode::EN, LanguageCode::JA)),
                         [](const testing::TestParamInfo<LevelTutorialTest::ParamType>& info) {
                             return fmt::format("{}_{:.0f}_{}", std::get<0>(info.param), std::get<1>(info.param),
                                                LanguageName(std::get<2>(info.param)));
                         });

// The step that brings in the bouncing stones, on boards that leave its message little room: stones where the message
// would lie, and stones spread over several rows at both sides of the alien, as a level may drop them. On the shortest
// and the tallest screens, the message keeps off every stone, and its words stay whole in it.
struct StoneBoard {
    const char* name;
    std::function<bool(Vec2i)> isStone;
};

const std::array<StoneBoard, 2> STONE_BOARDS{{
    {"lower_rows", [](Vec2i cell) { return cell.y <= 1; }},
    {"spread",
     [](Vec2i cell) {
         constexpr std::array<Vec2i, 7> STONES{{{0, 5}, {4, 4}, {0, 2}, {1, 1}, {5, 0}, {6, 3}, {2, 6}}};
         return std::ranges::find(STONES, cell) != STONES.end();
     }},
}};

class NewKindTutorialTest : public TutorialTest, public testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(NewKindTutorialTest, ANewKindOfPieceIsExplainedWithEveryPieceOfThatKindInSightAndItsWordsInItsMessage) {
    const auto& [index, height] = GetParam();
    Screen::SetHeight(height);
    EnterTutorialLevel("tut_lvl_n6", [&](LevelData& level) {
        level.m_isFixedBoard = true;
        level.m_fixedDropTileList.clear();
        for (const Vec2i& cell : GameUtils::GetGridListByRangeType(0, 0, RANGE_TYPE::ALL, 0, true)) {
            level.m_fixedDropTileList.push_back(STONE_BOARDS.at(index).isStone(cell)
                                                    ? DropTile{TILE_TYPE::OBSTACLE, ToInt(OBSTACLE_TYPE::BOUNCE)}
                                                    : DropTile{});
        }
    });
    device.Tap("NEW_MONSTER_INFO/Cancel");
    const PopupTutorialControlUI& step = WaitForLevelStep(*Scenes::Find<GameManager>());
    ASSERT_EQ(ShownStepType(), TUTORIAL_EVENT_TYPE::SHOW_NEW_TILE_INFO);
    EXPECT_FALSE(TutorialLevelRules::PiecesOfNewKind(Scenes::Find<GameManager>()->Board(),
                                                     TUTORIAL_NEW_TILE_TYPE::BOUNCING_STONE)
                     .empty());
    EXPECT_THAT(TutorialStepProblems(step), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachBoard, NewKindTutorialTest,
                         testing::Combine(testing::Range(0, static_cast<int>(STONE_BOARDS.size())),
                                          testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT)),
                         [](const testing::TestParamInfo<NewKindTutorialTest::ParamType>& info) {
                             return fmt::format("{}_{:.0f}", STONE_BOARDS.at(std::get<0>(info.param)).name,
                                                std::get<1>(info.param));
                         });

// A level's message keeps off every unit on the board wherever a place allows, not only off those its step names: on
// boards whose first robots stand where the message would lie, in the two lowest rows and in the two highest, the
// steps that explain the energy and a new kind of piece leave each robot in sight, on the shortest and the tallest
// screens.
struct RobotBoard {
    const char* name;
    std::array<Vec2i, 3> robots;
};

const std::array<RobotBoard, 2> ROBOT_BOARDS{{
    {"lower_rows", {{{0, 0}, {3, 1}, {6, 0}}}},
    {"upper_rows", {{{0, 6}, {3, 5}, {6, 6}}}},
}};

class RobotBoardTutorialTest : public TutorialTest,
                               public testing::WithParamInterface<std::tuple<std::string, int, float>> {};

TEST_P(RobotBoardTutorialTest, TheMessageLeavesEveryRobotInSight) {
    const auto& [key, board, height] = GetParam();
    Screen::SetHeight(height);
    EnterTutorialLevel(key, [&](LevelData& level) {
        auto& wave = level.m_monsterLists.at(0);
        std::erase_if(wave, std::mem_fn(&LevelMonsterData::IsMonsterInGroup));
        level.m_groupCountLists.clear();
        wave.resize(std::min(wave.size(), ROBOT_BOARDS.at(board).robots.size()));
        for (std::size_t i = 0; i < wave.size(); ++i) {
            wave[i].m_startX = ROBOT_BOARDS.at(board).robots.at(i).x;
            wave[i].m_startY = ROBOT_BOARDS.at(board).robots.at(i).y;
        }
        if (key != "tut_lvl_n6") return;
        // The new kind's step waits for a piece of that kind, here in the lower rows.
        constexpr std::array<Vec2i, 3> STONES{{{1, 1}, {5, 1}, {3, 0}}};
        level.m_isFixedBoard = true;
        level.m_fixedDropTileList.clear();
        for (const Vec2i& cell : GameUtils::GetGridListByRangeType(0, 0, RANGE_TYPE::ALL, 0, true)) {
            level.m_fixedDropTileList.push_back(std::ranges::find(STONES, cell) != STONES.end()
                                                    ? DropTile{TILE_TYPE::OBSTACLE, ToInt(OBSTACLE_TYPE::BOUNCE)}
                                                    : DropTile{});
        }
    });
    // A new kind of robot comes first.
    if (key == "tut_lvl_n6") device.Tap("NEW_MONSTER_INFO/Cancel");
    GameManager& game = *Scenes::Find<GameManager>();
    const PopupTutorialControlUI& step = WaitForLevelStep(game);
    EXPECT_THAT(TutorialStepProblems(step), testing::IsEmpty());
    const Rect message = step.MessageBox().WorldBounds();
    const auto& robots = game.Board().m_monsterManager->MonsterList();
    ASSERT_FALSE(robots.empty());
    for (const TileMonster* robot : robots) {
        const Rect hidden = message.Intersection(robot->DrawnBounds());
        EXPECT_TRUE(hidden.IsEmpty() || glm::min(hidden.Size().x, hidden.Size().y) <= 1)
            << "the message covers the robot at " << robot->WorldPosition().x << "," << robot->WorldPosition().y;
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoard, RobotBoardTutorialTest,
                         testing::Combine(testing::Values("tut_lvl_6", "tut_lvl_n6"),
                                          testing::Range(0, static_cast<int>(ROBOT_BOARDS.size())),
                                          testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT)),
                         [](const testing::TestParamInfo<RobotBoardTutorialTest::ParamType>& info) {
                             return fmt::format("{}_{}_{:.0f}", std::get<0>(info.param),
                                                ROBOT_BOARDS.at(std::get<1>(info.param)).name, std::get<2>(info.param));
                         });

// The card detail's step that asks for the card to be dragged to a slot, on the shortest and the tallest screens, in
// English and in Japanese: the hand grips the card and drops it where it covers no text, and the message leaves the
// card's picture, name and words in sight, as well as the slots; for the first card, and for a legendary one, whose
// passive, the longest there is, is a second block of words below the first.
struct DraggedCard {
    const char* name;
    POWER_CARD_RARITY rarity;
    POWER_CARD_COLOR color;
    int powerIndex;
    int passive = -1;
};

const std::array<DraggedCard, 2> DRAGGED_CARDS{{
    {"first", POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, 0},
    {"two_blocks", POWER_CARD_RARITY::LEGENDARY, POWER_CARD_COLOR::BLUE, 30, /*passive=*/8},
}};

class CardDragTutorialTest : public TutorialTest,
                             public testing::WithParamInterface<std::tuple<float, LanguageCode, int>> {
protected:
    void TearDown() override {
        Language::SwitchLanguage(LanguageCode::EN);
        TutorialTest::TearDown();
    }
};

TEST_P(CardDragTutorialTest, TheHandAndTheMessageLeaveTheCardsPictureNameAndWordsInSight) {
    const auto& [height, language, index] = GetParam();
    const DraggedCard& card = DRAGGED_CARDS.at(index);
    ASSERT_TRUE(Language::SwitchLanguage(language));
    Screen::SetHeight(height);
    SkipTutorials("tut_after_equip_card");
    const PowerCardPtr granted = GrantCard(card.rarity, card.color, card.powerIndex);
    if (card.passive >= 0) {
        granted->m_cardPassiveIndex = card.passive;
        granted->m_cardPassiveValue = 100;
    }
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    for (device.Wait(1); PopupManager::Current().PopupCount() > 0; device.Wait(1)) device.Back();
    device.Tap("AlienButton");
    device.Tap("HiveButton");
    device.TapAt(WaitForStepTarget().WorldBounds().Centre());
    WaitPastTheStoryFor(
        device, [](const PopupTutorialControlUI& shown) { return shown.StepDestination() != nullptr; }, "the drag");
    const PopupTutorialControlUI& step = *TutorialStepOnScreen();
    const Node& dragged = *step.StepTarget();
    // The card's detail slides in.
    device.Wait(1);
    EXPECT_THAT(TutorialStepProblems(step), testing::IsEmpty());
    std::vector<std::string> named;
    for (const Node* node : step.NamedItems()) named.push_back(node->Tag());
    EXPECT_THAT(named, testing::IsSupersetOf({"DetailCardPicture", "DetailCardName", "DetailCardWords"}));
    ASSERT_TRUE(step.DragGrip().has_value());
    EXPECT_TRUE(dragged.WorldBounds().Contains(*step.DragGrip())) << "the hand grips the card";
}

INSTANTIATE_TEST_SUITE_P(EachScreen, CardDragTutorialTest,
                         testing::Combine(testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT),
                                          testing::Values(LanguageCode::EN, LanguageCode::JA),
                                          testing::Range(0, static_cast<int>(DRAGGED_CARDS.size()))),
                         [](const testing::TestParamInfo<CardDragTutorialTest::ParamType>& info) {
                             return fmt::format("{:.0f}_{}_{}", std::get<0>(info.param),
                                                LanguageName(std::get<1>(info.param)),
                                                DRAGGED_CARDS.at(std::get<2>(info.param)).name);
                         });

// The steps that open the friends, the hatchery and the guilds, each as it first comes to a player who has reached it,
// on the shortest and the tallest screens. Every step, once it has settled, shows where to go, keeps its message off
// what it names and hides none of the texts that the player reads there.
struct LateSteps {
    const char* name;
    std::vector<std::string_view> pending;
    std::function<void()> reach;
    int steps;
};

const std::array<LateSteps, 3> LATE_STEPS{{
    {"friends", {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC}, {}, 3},
    {"hatching",
     {Global::KEY_GO_HATCH, Global::KEY_UNLOCK_HATCH, Global::KEY_AFTER_HATCH, Global::KEY_GO_EXPEDITION},
     [] {
         ParseManager::Instance().SetDNA({10, 10, 10}, /*relative=*/false);
     },
     3},
    {"guild", {Global::KEY_UNLOCK_GUILD}, [] { ParseManager::Instance().SetPlayerLevel(10); }, 1},
}};

class LateTutorialTest : public TutorialTest, public testing::WithParamInterface<std::tuple<int, float>> {
protected:
    // The words of the step on screen once it differs from `previous` and can be answered, after the story.
    std::string WaitForStepOtherThan(const std::string& previous) {
        std::string words;
        WaitPastTheStoryFor(
            device,
            [&](const PopupTutorialControlUI& step) {
                if (!step.MessageBox().IsActiveInHierarchy()) return false;
                words = step.MessageBox().FindChild<Label>("Normal/Label")->Text();
                const Node* target = step.StepTarget();
                return words != previous && (step.WaitsForMessageTap() || (target && Hands::CanTouch(*target)));
            },
            "the next step");
        // The popup or the menu that the step is in slides in.
        device.Wait(1);
        return words;
    }
};

TEST_P(LateTutorialTest, EachStepKeepsItsMessageOffWhatItNamesAndTheTextsOnScreen) {
    const auto& [index, height] = GetParam();
    const LateSteps& late = LATE_STEPS.at(index);
    Screen::SetHeight(height);
    ComeBackBefore(device, late.pending, late.reach);

    std::string words;
    for (int shown = 0; shown < late.steps; ++shown) {
        words = WaitForStepOtherThan(words);
        const PopupTutorialControlUI& step = *TutorialStepOnScreen();
        EXPECT_THAT(TutorialStepProblems(step), testing::IsEmpty()) << "at " << words;
        EXPECT_TRUE(step.StepTarget() || step.PointedAt()) << "at " << words << ", nothing shows where to go";
        const Rect message = step.MessageBox().WorldBounds();
        for (const Rect& text : step.TextsRead()) {
            const Rect hidden = message.Intersection(text);
            EXPECT_TRUE(hidden.IsEmpty() || glm::min(hidden.Size().x, hidden.Size().y) <= 1)
                << "at " << words << ", the message hides a text at " << text.min.x << "," << text.min.y;
        }
        const Node* target = step.StepTarget();
        device.TapAt((target != nullptr ? *target : step.MessageBox()).WorldBounds().Centre());
    }
}

INSTANTIATE_TEST_SUITE_P(EachSet, LateTutorialTest,
                         testing::Combine(testing::Range(0, static_cast<int>(LATE_STEPS.size())),
                                          testing::Values(Screen::MIN_HEIGHT, Screen::MAX_HEIGHT)),
                         [](const testing::TestParamInfo<LateTutorialTest::ParamType>& info) {
                             return fmt::format("{}_{:.0f}", LATE_STEPS.at(std::get<0>(info.param)).name,
                                                std::get<1>(info.param));
                         });

class TutorialOverlayTest : public GameTest {};

// More cells than the pool holds at first: each is clear of the shade, the gaps between them are not, and the next
// step starts with the screen clear.
TEST_F(TutorialOverlayTest, LitCellsAreClearOfTheShadeAndTheNextStepTakesTheCutOutsBack) {
    Scene& scene = Scenes::Active();
    auto& popup = scene.Instantiate<PopupTutorialControlUI>("world/PopupTutorialControlUI");
    std::vector<const Node*> cells;
    for (int i = 0; i < 11; ++i) {
        auto& cell = scene.Add<Node>();
        cell.SetSize({60, 60});
        cell.SetPosition({-330.f + 66.f * i, 100});
        cells.push_back(&cell);
    }
    popup.SetHighlightTiles(cells);
    ASSERT_TRUE(popup.IsOverlayShown());
    const auto& overlay = popup.Child<TutorialOverlay>("Overlay");
    const std::vector<Rect> shaded = overlay.ShadedAreas();
    const auto isShaded = [&](Vec2 world) {
        const Vec2 local = world - overlay.WorldPosition();
        return std::ranges::any_of(shaded, [local](const Rect& area) { return area.Contains(local); });
    };
    const std::vector<Rect> cutouts = popup.OverlayCutouts();
    ASSERT_EQ(cutouts.size(), cells.size());
    for (const Node* cell : cells) {
        EXPECT_NE(std::ranges::find(cutouts, cell->WorldBounds()), cutouts.end());
        EXPECT_FALSE(isShaded(cell->WorldBounds().Centre()));
    }
    EXPECT_TRUE(isShaded({-297, 100})) << "between two cells";
    EXPECT_TRUE(isShaded({0, -300}));

    popup.Reset();
    EXPECT_FALSE(popup.IsOverlayShown());
    EXPECT_TRUE(popup.OverlayCutouts().empty());
}

// Narrowed beside a piece that it keeps in sight, the message of a new kind of piece keeps that kind's picture in it.
TEST_F(TutorialOverlayTest, ANarrowedMessageKeepsThePictureOfTheNewKindInIt) {
    Scene& scene = Scenes::Active();
    auto& popup = scene.Instantiate<PopupTutorialControlUI>("world/PopupTutorialControlUI");
    popup.SetShowNewTileInfo(TUTORIAL_NEW_TILE_TYPE::BOUNCING_STONE, "tut_msg_bouncing_stones", /*isTop=*/false);
    const Rect own = popup.MessageBox().WorldBounds();
    auto& piece = scene.Add<Node>();
    piece.SetSize({80, 80});
    piece.SetPosition({own.max.x - 60, own.Centre().y});
    popup.KeepInSight(piece);

    const Rect box = popup.MessageBox().WorldBounds();
    ASSERT_LT(box.Size().x, own.Size().x) << "the message kept its width";
    EXPECT_TRUE(box.Contains(popup.MessageBox().FindChild("NewTile/Picture")->WorldBounds()));
}

// Beside a piece that leaves it only a column narrower than its words beside the picture need, the message of a new
// kind of piece grows taller where there is room, its words with it, and else leaves the picture out: its words never
// run out of it, nor shrink past reading.
TEST_F(TutorialOverlayTest, AMessageOfANewKindNarrowsNoFurtherThanItsWordsFit) {
    for (const auto& [room, pictured] : {std::pair(2.5f, true), std::pair(1.3f, false)}) {
        SCOPED_TRACE(fmt::format("{} times its own height", room));
        Scene& scene = Scenes::Active();
        auto& popup = scene.Instantiate<PopupTutorialControlUI>("world/PopupTutorialControlUI");
        popup.SetShowNewTileInfo(TUTORIAL_NEW_TILE_TYPE::BOUNCING_STONE, "tut_msg_bouncing_stones", /*isTop=*/false);
        const Rect own = popup.MessageBox().WorldBounds();
        // Kept above and below, as a level's display is, and a piece that leaves it only its left.
        const float gap = own.Size().y * room;
        std::vector<Node*> added;
        for (const float side : {1.f, -1.f}) {
            auto& band = scene.Add<Node>();
            added.push_back(&band);
            band.SetSize({4000, 2000});
            band.SetPosition({own.Centre().x, own.Centre().y + side * (gap / 2 + 1000)});
            popup.KeepInSight(band);
        }
        auto& piece = scene.Add<Node>();
        added.push_back(&piece);
        piece.SetSize({80, 80});
        piece.SetPosition({own.min.x + 360, own.Centre().y});
        popup.KeepPieceInSight(piece);

        EXPECT_THAT(TutorialStepProblems(popup), testing::IsEmpty());
        const Rect box = popup.MessageBox().WorldBounds();
        EXPECT_LT(box.max.x, piece.WorldBounds().min.x);
        const Node& picture = *popup.MessageBox().FindChild("NewTile/Picture");
        EXPECT_EQ(picture.IsActiveInHierarchy(), pictured);
        if (pictured) EXPECT_TRUE(box.Contains(picture.WorldBounds()));
        popup.Destroy();
        for (Node* node : added) node->Destroy();
        device.Step();
    }
}

}  // namespace
}  // namespace mv
