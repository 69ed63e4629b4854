/*
 * Fills the guild entries of FeatureHooks with lambdas that forward to GuildManager, so callers of
 * the hooks need not include the guild headers. GuildManager is looked up at each call, not when
 * the hooks are set.
 */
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
    hooks.GuildWinReport = [](int killCount, int coinCount, int staminaCount) {
        const GuildManager& guilds = GuildManager::Instance();
        const auto& token = GameSession::Instance().GameTokenDict();
        // Without a guild or a game token the report is an empty JSON object, and the token is
        // dereferenced only past this check. Both returns must have the same type, because the
        // lambda's return type is deduced from them.
        if (!guilds.GetHasGuild() || !token) return parse::Json::object();
        return guilds.WinReport(*token, killCount, coinCount, staminaCount);
    };
}

}  // namespace mv
