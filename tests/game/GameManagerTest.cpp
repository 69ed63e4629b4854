#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "account/session/GameSession.h"
#include "account/session/ZoneManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/bot/LevelBot.h"
#include "engine/platform/Application.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "game/hud/GameTurnUI.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "support/BoardTest.h"
#include "support/Decoding.h"
#include "support/HeldWorkers.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// Rows of the power table: a strike on one robot, and a form for the alien that can be used once a turn.
constexpr int THUNDER_STRIKE = 0;
constexpr int BIG_FIST = 1;

class GameManagerTest : public BoardTest {
protected:
    GameManagerTest() { player->SetPlayerLevel(30); }

    void Hold(int slot, int power) {
        cards.at(slot) = std::make_shared<PowerCardData>();
        cards.at(slot)->m_powerIndex = power;
    }

    // Answers the mana that it cost.
    int Play(int slot, Vec2i cell) {
        const int mana = Hero().Mana().m_min;
        LevelBot(device).PlayCard(slot, cell);
        FinishTurn();
        return mana - Hero().Mana().m_min;
    }

    void AddWave(char robot) {
        level.m_monsterLists.push_back({DefineRobot(robot, {.hp = 10})});
        ++level.m_totalWaves;
    }

    // The alien's row, alone on the board.
    static Picture Alone(std::string_view row) {
        const std::string_view empty = ". . . . . . .";
        return {empty, empty, empty, row, empty, empty, empty};
    }

    void SelectDailyStage(int stage) {
        ZoneManager::Instance().ChangeToDailyEventZone();
        player->SetDailyEventLevel(stage);
        level.m_levelType = LEVEL_TYPE::DAILY;
        level.m_hpMultiplier2 = 1;
        // A daily robot's health is a multiple of the common robot's.
        level.m_monsterLists.emplace_back().push_back(
            {.m_monsterIndex = LevelData::COMMON_MONSTER_INDEX, .m_hp = 1, .m_lootName = {}});
    }

    GameSession& session = GameSession::Instance();
};

TEST_F(GameManagerTest, ACardIsPaidForOnlyWhenItHitsAndCanBeAfforded) {
    Hold(0, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    const int cost = cards[0]->GetManaCost();
    EXPECT_EQ(Play(0, {4, 3}), 0);
    EXPECT_EQ(Play(0, {3, 7}), 0);
    EXPECT_EQ(Play(0, {3, 3}), cost);

    Hero().ConsumeMana(Hero().Mana().m_min - cost + 1);
    EXPECT_EQ(Play(0, {3, 3}), 0);
    device.ExpectText("MESSAGE_BOX", "Not enough energy");
    EXPECT_EQ(session.GetTotalPowerUseCount(), 1);
}

// A reveal draws its card's art large, which lies on pages of its own: the level lists them from its start, so that
// they are held and decoded before any card is played, and no reveal leaves its card out.
TEST_F(GameManagerTest, TheLevelListsThePagesOfTheCardsThatItsRevealsDraw) {
    Hold(0, THUNDER_STRIKE);
    Hold(2, BIG_FIST);
    Start({"A . . M . . ."});
    std::vector<const Texture*> listed;
    Scenes::Root().Walk([&listed](const Node& node) { node.ListPages(listed); });
    for (const int slot : {0, 2}) {
        const std::string art = PowerCardFactory::GetBigIconName(cards[slot]->m_powerIndex, cards[slot]->m_rarity);
        EXPECT_NE(std::ranges::find(listed, Atlas::Find(art)->texture.get()), listed.end()) << art;
    }
}

// A mouse hides nothing, so the card strikes what lies right under the pointer; where that is nothing, the player is
// told, over the board, and keeps the energy.
TEST_F(GameManagerTest, ACardDroppedWithTheMouseStrikesWhatIsUnderThePointerOrSaysItStruckNothing) {
    Hold(0, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    const int mana = Hero().Mana().m_min;
    const Vec2 slot = device.WaitFor("Slot0").WorldPosition();

    device.DragAt(slot, WorldPoint(4, 3), 0, 12);
    FinishTurn();
    device.ExpectText("Notice", "Nothing to strike there");
    const Rect notice = device.WaitFor("Notice").WorldBounds();
    for (const char* panel : {"Stats", "Hand", "Counters"}) {
        for (const Label* text : Manager().HUD().Child(panel).FindAll<Label>()) {
            EXPECT_TRUE(notice.Intersection(text->WorldBounds()).IsEmpty()) << "over " << text->Name();
        }
    }
    EXPECT_EQ(Hero().Mana().m_min, mana);

    device.DragAt(slot, WorldPoint(3, 3), 0, 12);
    FinishTurn();
    EXPECT_EQ(mana - Hero().Mana().m_min, cards[0]->GetManaCost());
}

// A finger hides what lies under it, so a card dragged by one aims half a cell above it; the mouse hides nothing and
// aims at the pointer itself. Each drop is let go a little off the robot's middle, where only one of the two aims
// falls on it.
TEST_F(GameManagerTest, ACardDroppedByAFingerAimsAboveItAndOneDroppedWithTheMouseUnderThePointer) {
    Hold(0, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    const Vec2 robot = WorldPoint(3, 3);
    const Vec2 slot = device.WaitFor("Slot0").WorldPosition();
    const float rise = WorldPoint(3, 4).y - robot.y;
    struct Drop {
        bool byFinger;
        // From the robot's middle, in cells up.
        float cellsUp;
        bool strikes;
    };
    for (const auto& [byFinger, cellsUp, strikes] :
         {Drop{true, 0.25f, false}, Drop{false, -0.7f, false}, Drop{true, -0.7f, true}, Drop{false, 0.25f, true}}) {
        SCOPED_TRACE(fmt::format("{} let go {} cells up", byFinger ? "a finger" : "the mouse", cellsUp));
        // Until the thunder has stopped shaking the screen.
        device.Wait(0.5f);
        const int mana = Hero().Mana().m_min;
        device.UseFinger(byFinger);
        device.DragAt(slot, robot + Vec2(0, cellsUp * rise), 0, 12);
        device.UseFinger(false);
        FinishTurn();
        EXPECT_EQ(mana - Hero().Mana().m_min, strikes ? cards[0]->GetManaCost() : 0);
    }
}

// A card held up in a fight shows whole or not at all: while the pictures of its face still decode, none of its words
// stand over the board without it, however long its popup has waited for them.
TEST_F(GameManagerTest, AHeldCardShowsNoneOfItsWordsUntilItsPicturesCanBeDrawn) {
    Hold(0, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    const Vec2 slot = device.WaitFor("Slot0").WorldPosition();
    const auto holdUp = [&] {
        device.Press(slot);
        auto& popup = dynamic_cast<PopupUIBase&>(device.WaitFor("POWER_CARD_PREVIEW"));
        device.WaitUntil([&] { return popup.IsAppeared(); }, "the card held up");
        return &popup.Child("Card");
    };
    const auto putAway = [&] {
        device.Lift();
        device.TapAt({0, 0});
        device.WaitForGone("POWER_CARD_PREVIEW");
    };
    Node* card = holdUp();
    const std::vector<std::string> whole = SeenTexts(*card);
    ASSERT_FALSE(whole.empty());
    const std::vector<Texture*> pages = PagesBelow(*card);
    putAway();

    {
        const HeldWorkers held;
        DecodeAnew(pages);
        card = holdUp();
        EXPECT_THAT(SeenTexts(*card), testing::IsEmpty()) << "on a card whose pictures are still decoding";
    }
    WaitUntilDecoded(pages);
    device.WaitUntil([&] { return SeenTexts(*card) == whole; },
                     "the card to show whole once its pictures can be drawn");
    putAway();
}

TEST_F(GameManagerTest, TwoCardsOfOnePowerKeepTheirOwnCostsAndAQuickDragAimsAnew) {
    CardPassive discount;
    discount.m_passiveType = CARD_PASSIVE_TYPE::REDUCE_MANA_SINGLE;
    discount.m_passiveValue = 1;
    EquipPassive(discount);
    Hold(1, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    const int cost = cards[1]->GetManaCost();

    for (const int slot : {0, 1}) {
        // Until the thunder has stopped shaking the screen.
        device.Wait(0.5f);
        const int mana = Hero().Mana().m_min;
        device.DragAt(device.WaitFor("Slot" + std::to_string(slot)).WorldPosition(), WorldPoint(3, 3), 0, 1);
        FinishTurn();
        EXPECT_EQ(mana - Hero().Mana().m_min, slot == 0 ? cost - 1 : cost);
    }
}

TEST_F(GameManagerTest, ALimitedCardWaitsForTheNextTurnAndPassivesHealForItsCost) {
    CardPassive regen;
    regen.m_passiveType = CARD_PASSIVE_TYPE::POWER_REGEN_HP;
    regen.m_isPercentage = true;
    regen.m_passiveValue = 200;
    EquipPassive(regen);
    Hold(1, BIG_FIST);
    Start({"A . . . . . ."});
    Hero().SetHealth(50);
    const int cost = Play(1, {3, 3});
    EXPECT_EQ(Hero().Health(), 50 + 2 * cost);
    EXPECT_EQ(Play(1, {3, 3}), 0);
    PlayTurn(DIRECTION::LEFT);
    EXPECT_EQ(Play(1, {3, 3}), cost);
}

TEST_F(GameManagerTest, PausingEndsADragCleanlyAndHoldsTheBoard) {
    Hold(0, THUNDER_STRIKE);
    Start({"A . . M . . ."});
    LevelBot bot(device);
    bot.AimCard(0, {3, 3});
    ASSERT_TRUE(device.Find("BoardHighlight"));
    Application::PauseChanged().Raise(true);
    device.Lift();
    EXPECT_FALSE(device.Find("BoardHighlight"));
    EXPECT_FALSE(device.Find("DragIcon"));
    Manager().OnTouchSwiped(DIRECTION::RIGHT);
    EXPECT_TRUE(Board().IsPlayerPhase());

    device.Tap("PAUSE_GAME/Cancel");
    device.WaitForGone("PAUSE_GAME");
    bot.Swipe(DIRECTION::RIGHT);
    FinishTurn();
    EXPECT_EQ(FindRobot('M')->Health(), 90);
    EXPECT_EQ(Hero().Mana().m_min, stats.m_mana);
}

TEST_F(GameManagerTest, ALevelThatIsWonBehindThePauseMenuClosesIt) {
    Start(Alone("A m . . . . ."));
    device.Swipe({1, 0});
    device.Back();
    device.WaitFor("PAUSE_GAME");
    device.WaitFor("EndBanner");
    device.WaitForGone("PAUSE_GAME", 1);
    EXPECT_EQ(Manager().GetGameState(), GAME_STATE::END_GAME);
}

TEST_F(GameManagerTest, TouchesTurnArrowsAndALongPressTellsAboutAUnit) {
    Start({"A . > M . . ."});
    device.TapAt(WorldPoint(2, 3));
    EXPECT_EQ(Look(), Picture({"A . v M . . ."}));
    for (const auto& [x, popup] : {std::pair{3, "MONSTER_INFO"}, {0, "ALIEN_INFO"}}) {
        device.Press(WorldPoint(x, 3));
        device.WaitFor(popup, 1);
        device.Lift();
        device.Wait(0.5f);
        device.TapAt({0, 0});
        device.WaitForGone(popup);
    }
}

TEST_F(GameManagerTest, AnIdlePlayerIsRemindedOfTheCardsThatCanBePlayed) {
    Hold(0, THUNDER_STRIKE);
    Hold(1, BIG_FIST);
    Start({"A . . . . . ."});
    Play(1, {3, 3});
    device.Wait(5);
    EXPECT_FALSE(device.Find("Reminder0"));
    device.WaitFor("Reminder0", 3);
    EXPECT_FALSE(device.Find("Reminder1"));
    device.Swipe({0, 1});
    EXPECT_FALSE(device.Find("Reminder0"));
}

TEST_F(GameManagerTest, AColourLevelPaysSparksForCombosAndLocksCardsOfOtherColours) {
    ZoneManager::Instance().ChangeToColorPlanet();
    ZoneManager::Instance().SetSelectedColorWorld(POWER_CARD_COLOR::GREEN);
    level.m_levelType = LEVEL_TYPE::COLOR;
    level.m_hpMultiplier1 = 1;
    DefineRobot('m', {.hp = 1});
    Hold(0, THUNDER_STRIKE);
    const GameData& rules = *GameTables::GameData;

    Start({"A m m m . . ."});
    PlayTurn(DIRECTION::RIGHT);
    EXPECT_EQ(session.GetSmallSparks(POWER_CARD_COLOR::GREEN), rules.COLOR_WORLD_COMBO_SPARKS_REWARDS.at(1));
    EXPECT_EQ(session.GetTopCombo(), 3);
    EXPECT_EQ(Play(0, FindRobot('Z')->Grid()), 0);
    const int gold = session.GetGold();
    device.ExpectText("Gold", std::to_string(gold));

    Start(Alone("A m m m . . ."));
    Slide(DIRECTION::RIGHT);
    EXPECT_EQ(session.GetSmallSparks(POWER_CARD_COLOR::GREEN), rules.COLOR_WORLD_PERFECT_COMBO_SPARKS);
    EXPECT_GT(session.GetGold(), gold);
}

// A bonus lost says why, as the counter turns into a lock: in the first levels no step has explained it yet.
TEST_F(GameManagerTest, TheSpeedBonusLocksWhenItsTurnsAreOverUnlessItIsGuaranteed) {
    level.m_levelTurns = 2;
    for (const bool isGuaranteed : {true, false}) {
        Start({"A . . . . . ."});
        Manager().Level().SetGuaranteeSpeedReward(isGuaranteed);
        PlayTurn(DIRECTION::LEFT);
        device.ExpectText("TurnPlate", "\"1\"");
        PlayTurn(DIRECTION::LEFT);
        EXPECT_EQ(Manager().Child<GameTurnUI>("TurnPlate").IsLocked(), !isGuaranteed);
        EXPECT_EQ(session.GetBonusStatus() == BONUS_REWARD_STATUS::AVAILABLE, isGuaranteed);
        EXPECT_TRUE(Manager().IsPlaying());
        if (isGuaranteed) {
            EXPECT_EQ(Hands::Find("Notice"), nullptr);
        } else {
            device.ExpectText("Notice", "Clear the level before the turn counter runs out to win the speed bonus.");
        }
    }
}

TEST_F(GameManagerTest, AWaveThatComesAsTheTurnsOfAnUnlimitedDailyEndLeavesTheButtonsWorking) {
    SelectDailyStage(0);
    level.m_totalWaves = 2;
    level.m_levelTurns = 1;
    Start(Alone("A m . . . . ."));
    device.Swipe({1, 0});
    device.WaitFor("LastWave");
    FinishTurn();
    device.ExpectText("Wave", "2/2");
    device.Tap("Pause");
    EXPECT_EQ(Manager().GetGameState(), GAME_STATE::PAUSE);
}

TEST_F(GameManagerTest, PoisonAndTheTurnLimitTogetherOfferOneRevive) {
    SelectDailyStage(1);
    level.m_levelTurns = 1;
    Start({"A . . . . . ."});
    int offers = 0;
    Manager().Popups().PopupUIAboutToEnterCallback.Subscribe(&Manager(), [&offers] { ++offers; });
    Hero().AddStatusEffect({STATUS_EFFECT_TYPE::POISON, 3, stats.m_hp}, false);
    PlayTurn(DIRECTION::LEFT);
    device.Wait(5);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Manager().GetGameState(), GAME_STATE::END_GAME);
}

TEST_F(GameManagerTest, ASurviveLevelStaysWonWhenAWaveArrivesInItsLastUpkeep) {
    level.m_levelType = LEVEL_TYPE::SURVIVE;
    level.m_levelTurns = 1;
    AddWave('n');
    Start(Alone("A m . . . . ."));
    PlayTurn(DIRECTION::RIGHT);
    device.Wait(1);
    EXPECT_TRUE(session.GetIsWin());
    EXPECT_EQ(Manager().GetGameState(), GAME_STATE::END_GAME);
    EXPECT_FALSE(device.Find("LastWave"));
}

}  // namespace
}  // namespace mv
