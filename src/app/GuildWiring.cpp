#include "app/GuildWiring.h"

#include "account/FeatureHooks.h"
#include "account/session/GameSession.h"
#include "guild/service/GuildManager.h"

namespace mv {

void WireGuild() {
    FeatureHooks& hooks = FeatureHooks::Instance();
    hooks.LoadGuildConstants = [](auto result) { return GuildManager::Instance().GetGuildConstants(result); };
    hooks.StartGuild = [] { return GuildManager::Instance().InitGuildManager(); };
    hooks.GetGuildCard = [](const std::string& userId, int collectedIndex) {
        return GuildManager::Instance().GetGuildCard(userId, collectedIndex);
    };
    hooks.UpdateLentCard = [](const auto& card) { GuildManager::Instance().UpdateAssignedGuildCard(card); };
    hooks.RemoveLentCard = [](const auto& card) { GuildManager::Instance().RemoveAssignedGuildCard(card); };
    hooks.HasGuild = [] { return GuildManager::Instance().GetHasGuild(); };
    hooks.RequestGameToken = [](auto result) { return GuildManager::RequestGameToken(result); };
    hooks.GetGuildCards = [] { return GuildManager::Instance().GuildCardList(); };
    hooks.SendGuildEndGameResult = [](int killCount, int coinCount, int staminaCount) {
        GuildManager& guilds = GuildManager::Instance();
        if (!guilds.GetHasGuild()) return;
        guilds.Start(guilds.SendEndGameResult(std::make_shared<ParseGuildResult>(),
                                              GameSession::Instance().GameTokenDict(), killCount, coinCount,
                                              staminaCount));
    };
}

}  // namespace mv
