/*
 * Keeps a fixed list that pairs popup kinds with layout paths and copies it into the table owned
 * by PopupManager. The paths cannot be worked out from the kind: SPARK_CONVERT leads to
 * "collection/PopupConvertSparkUI", and EXPEDITION lies under "collection" too. A new kind
 * therefore needs its own row, and a renamed or moved layout needs its row changed. The paths
 * leave out the "Prefabs/" folder they are relative to.
 */
#include "app/PopupTable.h"

#include "ui/popup/PopupManager.h"

namespace mv {

namespace {

using enum POPUP_TYPE;

// Each popup kind's layout under "Prefabs/".
const std::pair<POPUP_TYPE, const char*> POPUP_LAYOUTS[] = {
    {LOGIN, "account/PopupLoginUI"},
    {REGISTER, "account/PopupRegisterUI"},
    {RESET_PASSWORD, "account/PopupResetPasswordUI"},
    {CARD_UPGRADE, "collection/PopupUpgradeUI"},
    {CARD_ENCHANT, "collection/PopupEnchantUI"},
    {CARD_DISENCHANT, "collection/PopupDisenchantUI"},
    {SPARK_MENU, "collection/PopupSparkUI"},
    {SPARK_CONVERT, "collection/PopupConvertSparkUI"},
    {INVENTORY_EXPAND, "collection/PopupExpandUI"},
    {INVENTORY_FULL, "collection/PopupInventoryFullUI"},
    {STAMINA_REFILL, "ui/PopupStaminaUI"},
    {LEVEL_INFO, "world/PopupLevelUI"},
    {NEW_MONSTER_INFO, "game/PopupNewMonsterUI"},
    {PAUSE_GAME, "game/PopupPauseUI"},
    {REVIVE_PLAYER, "game/PopupReviveUI"},
    {LEVEL_UP, "game/PopupLevelUpUI"},
    {END_GAME, "game/PopupEndGameUI"},
    {MESSAGE_BOX, "ui/PopupMessageBox"},
    {NOTICE_BOX, "social/PopupNoticeBox"},
    {SHOP_ALL, "collection/PopupShopUI"},
    {GOLD_SHOP, "collection/PopupShopMini"},
    {MONSTER_INFO, "game/PopupMonsterInfoUI"},
    {ALIEN_INFO, "game/PopupAlienInfoUI"},
    {SETTINGS, "ui/PopupSettingUI"},
    {REWARD, "ui/PopupRewardUI"},
    {SHOP_NOTICE, "ui/PopupShopNoticeUI"},
    {ACHIEVEMENT, "world/PopupAchievementUI"},
    {FRIEND, "social/PopupFriendUI"},
    {MAILBOX, "social/PopupMailboxUI"},
    {UNLOCK_PLANET, "ui/PopupUnlockUI"},
    {TUTORIAL_CONTROL, "world/PopupTutorialControlUI"},
    {POWER_CARD_PREVIEW, "collection/PopupPowerCardPreview"},
    {HELP, "ui/PopupHelpUI"},
    {ADS, "world/PopupAdsUI"},
    {USER_FOUND, "ui/PopupUserFoundUI"},
    {CHANGE_NAME, "account/PopupChangeNameUI"},
    {CREDITS, "ui/PopupCreditUI"},
    {RATE_US, "ui/PopupRateUsUI"},
    {FOLLOW_US, "ui/PopupFollowUsUI"},
    {SPEED_REWARD, "world/PopupSpeedRewardUI"},
    {GUILD, "guild/PopupGuildUI"},
    {GUILD_EDIT, "guild/PopupGuildEditUI"},
    {GUILD_AVATAR, "guild/PopupGuildAvatarUI"},
    {GUILD_INFO, "guild/PopupGuildInfoUI"},
    {GUILD_FRIEND_LIST, "guild/PopupGuildFriendListUI"},
    {GUILD_USER_INFO, "guild/PopupGuildUserInfoUI"},
    {GUILD_REWARD, "guild/PopupGuildRewardUI"},
    {GUILD_RANKING, "guild/PopupGuildRankingUI"},
    {GUILD_CHAT, "guild/PopupGuildChatUI"},
    {GUILD_HELP, "guild/PopupGuildHelpUI"},
    {GUILD_NOTICE, "guild/PopupGuildNoticeBox"},
    {GUILD_SCOREBOARD, "guild/PopupGuildScoreboardUI"},
    {GUILD_WINNER_NOTICE, "guild/PopupGuildWinnerNoticeBox"},
    {GUILD_INVITE, "guild/PopupGuildInviteUI"},
    {EXPEDITION, "collection/PopupExpeditionUI"},
    {EXPEDITION_CRAFT, "collection/PopupExpeditionCraftUI"},
    {EXPEDITION_ASSIGN, "collection/PopupExpeditionAssignUI"},
    {CARD_EVOLVE, "collection/PopupCardEvolveUI"},
    {CARD_RUNE, "collection/PopupCardRuneUI"},
    {CARD_RUNE_REPLACE, "collection/PopupCardRuneReplaceUI"},
    {LANGUAGE, "ui/PopupLanguageUI"},
};

}  // namespace

// CreateManagers runs this before any other step, so the table is full before a service or hook
// can ask for a popup.
void FillPopupTable() {
    // This must stay a reference: a plain auto would fill a copy and leave the manager's table as
    // it was.
    auto& table = PopupManager::PopupTable();
    // Emptying first makes a repeated call end with the same rows and drops entries that came from
    // elsewhere.
    table.clear();
    // The row {LOGIN, "account/PopupLoginUI"} becomes an entry with key LOGIN and that path as its
    // value. Give each kind one row, since emplace on a map with unique keys keeps the first and
    // ignores later ones without an error.
    for (const auto& [type, layout] : POPUP_LAYOUTS) table.emplace(type, layout);
}

}  // namespace mv
