/*
 * Registers `journey`, which signs up a new guest and leads it through the tutorials in a fixed
 * list of stages. A stage plays levels until a named tutorial is done, or follows the guide with a
 * fallback that finds the way where nothing leads. Later stages first write progress into the
 * player's record through `Grant`, or start an event on the server, so the order of the stages
 * matters. A full run ends by checking that the features are open, and a shortened one stops at
 * the summary.
 */
#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "data/levels/ZoneLevels.h"
#include "driver/Journey.h"
#include "driver/Players.h"
#include "driver/commands/Command.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"

namespace mv {
namespace {

// Granted by the guild stage just before it waits for the guilds' tutorial.
constexpr int GUILD_PLAYER_LEVEL = 10;
constexpr ZONE_TYPE COLOR_PLANET_ZONE = ZONE_TYPE::ZONE_3;
// Counted from 0, as the script's `won` passes its count less one to the same function: 4 is the
// fifth level of the zone.
constexpr int COLOR_PLANET_LEVEL = 4;

ParseManager& Player() { return ParseManager::Instance(); }

// Where no tutorial leads, the player looks for the feature on the map, with the main button that holds it.
void OpenFromMap(Device& device, std::string_view mainButton, std::string_view subButton) {
    // Makes at most one tap a call, so a feature can take several calls to reach. For the hive
    // from an open level map, that is "MapBack", then "#AlienButton", then "#HiveButton". The sub
    // button is tried before the main one, so a menu that is already open is not tapped again.
    const Node* map = Hands::Find("LevelMap");
    if (map && map->IsActiveInHierarchy()) {
        if (Hands::FindTouchable("MapBack")) device.Tap("MapBack");
    } else if (Hands::FindTouchable(subButton)) {
        device.Tap(subButton);
    } else if (Hands::FindTouchable(mainButton)) {
        device.Tap(mainButton);
    }
    // The frames pass even when nothing could be tapped, so that a caller that repeats this gives
    // the screen time to change.
    device.Step(10);
}

// The server's gifts between tutorials: what a player would earn by playing on.
void Grant(Journey& journey, Device& device, const std::function<void(ParseManager&)>& gift) {
    // The order matters: the gift has to be in the record before the save, and the main menu is
    // entered last so that it starts from the changed record.
    gift(Player());
    journey.SaveRecord();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

// In one go, as the popup would otherwise be closed as one that is in the way; unless the tutorial takes over, which
// it may do only once the request has been fetched.
void AcceptFriendRequest(Device& device, Journey& journey) {
    // With the friends' button out of reach, this call only works towards it, and the request is
    // left for a later call.
    if (!Hands::FindTouchable("#FriendButton")) {
        OpenFromMap(device, "#SocialButton", "#FriendButton");
        return;
    }
    for (const char* button : {"#FriendButton", "FRIEND/Tab2", "#SocialAccept"}) {
        // A refused tap drops the rest of the sequence, since the remaining buttons would get in
        // the way of the tutorial that has taken over.
        if (!journey.TapUnlessGuided(button)) return;
    }
}

// The scene alone is not enough: while a load is under way, the map does not count as reached.
bool IsOnMap() {
    const LoadingManager& loader = LoadingManager::Instance();
    return !loader.IsLoading() && loader.CurrentScene() == SCENE_TYPE::MAIN_MENU_SCENE;
}

// Throws at the first locked feature, so the ones listed after it are not looked at and no summary
// is returned.
void Expect(bool isOpen, std::string_view feature) {
    if (!isOpen) throw std::runtime_error(fmt::format("{} is still locked", feature));
    spdlog::info("Open: {}", feature);
}

}  // namespace

DRIVER_COMMAND(
    journey,
    "[--shots DIR] [--quit-every N [--quit-offset M]] [--faults SHARE_OF_REQUESTS] [--kills CHANCE_PER_ACTION] "
    "[--stages N] [--language CODE]") {
    const EngineOptions options = arguments.ForEngine();
    const Faults::Chances chances = arguments.ForFaults();
    std::optional<Backend> own;
    // Kills need a durable server that belongs to this run alone. `own` is declared before the
    // device and the faults, which are both handed this backend, so it is destroyed after them.
    Backend& backend = chances.kill > 0 ? own.emplace(Backend::Kind::Durable) : Backend::Shared();
    Device device(options);
    arguments.Watch(device);
    // An unknown code throws here, before the game is launched.
    arguments.SwitchLanguage();
    device.Launch(backend);
    SignUpAsGuest(device);
    const std::string shots = arguments.Text("shots");
    // An option left out reads as an empty text, which has to become `nullopt` and not an empty
    // path.
    Journey journey(device, shots.empty() ? std::nullopt : std::optional<std::filesystem::path>(shots));
    journey.QuitAtSteps(arguments.Number("quit-every", 0), arguments.Number("quit-offset", 0));
    // Takes the engine's seed, so that one `--seed` sets both.
    Faults faults(device, backend, chances, options.seed);
    journey.BringBadLuck(faults);

    // "--stages N" ends the journey after the first N, for a short run.
    const std::vector<std::function<void()>> stages{
        [&] { journey.PlayOnUntil("tut_lvl_5"); },
        [&] {
            // The first function says when the stage is over, the second is the way on where no
            // tutorial leads, and the text names the goal.
            journey.FollowUntil([] { return IsTutorialDone("tut_after_equip_card"); },
                                [&] { OpenFromMap(device, "#AlienButton", "#HiveButton"); }, "the first card");
        },
        [&] {
            journey.PlayOnUntil("tut_unlock_shop");
            journey.FollowUntil([] { return IsTutorialDone(Global::KEY_UNLOCK_FREE_CARD); },
                                [&] { OpenFromMap(device, "#ShopsButton", "#CardButton"); }, "the free pack");
        },
        [&] {
            journey.PlayOnUntil("tut_lvl_n5");
            journey.PlayOnUntil("tut_unlock_social");
            // The friends' tutorial comes when the map is next entered, after a level. A player who left it half-way
            // finds the request among the friends.
            journey.FollowUntil([] { return IsTutorialDone("tut_social_add_npc"); },
                                [&] {
                                    if (!IsTutorialDone("tut_go_social")) {
                                        journey.PlayNextLevel();
                                    } else {
                                        AcceptFriendRequest(device, journey);
                                    }
                                },
                                "friends");
        },
        [&] {
            Grant(journey, device, [](ParseManager& player) { player.SetPlayerLevel(GUILD_PLAYER_LEVEL); });
            // Main and sub button are the same here, as there is no menu to open first:
            // `OpenFromMap` taps it if it can be touched, and otherwise just lets frames pass.
            journey.FollowUntil([] { return IsTutorialDone("tut_unlock_guild"); },
                                [&] { OpenFromMap(device, "#GuildButton", "#GuildButton"); }, "guilds");
        },
        [&] {
            // Relative, so the 10 of each kind come on top of what the earlier stages have earned.
            Grant(journey, device, [](ParseManager& player) { player.SetDNA({10, 10, 10}, /*relative=*/true); });
            journey.FollowUntil([] { return IsTutorialDone("tut_go_expedition"); },
                                [&] { OpenFromMap(device, "#AlienButton", "#EvolveButton"); },
                                "hatching and expeditions");
        },
        [&] {
            Grant(journey, device,
                  [](ParseManager& player) { CompleteCampaignUpTo(player, COLOR_PLANET_ZONE, COLOR_PLANET_LEVEL); });
            journey.FollowUntil([] { return IsTutorialDone("tut_color_planet"); },
                                [&] { OpenFromMap(device, "#ColorPlanet", "#ColorPlanet"); }, "the colour planet");
        },
        [&] {
            // The event has to be on the server before the relaunch, so that the new start can
            // find it.
            device.GetBackend().Operate({"event", "--id", "christmas"});
            device.Relaunch();
            // The record is known again once the map is back.
            journey.FollowUntil([] { return IsOnMap() && IsTutorialDone("tut_event_level"); },
                                [&] { journey.ReturnToMap(); }, "the event");
        }};
    const int all = static_cast<int>(stages.size());
    // Out-of-range counts are brought into range: of the eight stages, `--stages 3` runs the first
    // three, -1 runs none and 20 runs them all.
    const int stageCount = std::clamp(arguments.Number("stages", all), 0, all);
    for (int stage = 0; stage < stageCount; ++stage) stages[stage]();
    // Both ways out go through here, so a short run has its server checked as well.
    const auto summary = [&] {
        faults.CheckServer();
        return fmt::format("{} tutorial steps by touch, {} quits, {} failed requests, {} kills", journey.StepsShown(),
                           journey.Quits(), faults.Failures(), faults.Kills());
    };
    // A short run has not reached every feature, so the checks below would fail it. `--stages 8`
    // counts as a full run and is checked.
    if (stageCount < all) return summary();

    Expect(IsTutorialDone("tut_unlock_shop"), "the shops");
    Expect(IsTutorialDone(Global::KEY_UNLOCK_FREE_CARD), "the free pack");
    Expect(IsTutorialDone("tut_go_achievement"), "missions");
    Expect(IsTutorialDone("tut_after_hatch"), "hatching");
    Expect(IsTutorialDone("tut_go_expedition"), "expeditions");
    Expect(IsTutorialDone("tut_social_add_npc"), "friends");
    Expect(IsTutorialDone("tut_unlock_guild"), "guilds");
    Expect(IsTutorialDone("tut_daily_planet"), "the daily planet");
    // The tutorial's mark alone does not do: the planet has to be unlocked in the record too.
    Expect(Player().IsColorPlanetUnlocked() && IsTutorialDone("tut_color_planet"), "the colour planet");
    return summary();
}

}  // namespace mv
