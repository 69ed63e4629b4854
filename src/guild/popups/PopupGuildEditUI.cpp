/*
 * Founds or edits a guild in one popup and picks its emblem in another. `SetGuildInfo` chooses the
 * mode: a null guild means founding, and the stored guild then decides the tier for random emblems
 * and the id that is edited. The picker works on its own copy of the emblem and writes it back to
 * the edit popup's widget on confirming. Nothing reaches the server until Create or Save, which
 * send what the widgets hold at that moment.
 */
#include "guild/popups/PopupGuildEditUI.h"

#include <span>

#include "account/PlayerName.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/enums/ItemEnums.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/Global.h"
#include "guild/widgets/GuildAvatarUI.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

using namespace GuildUtils;

// Ties a toggle group to the emblem field that it sets, so one loop can serve all four groups.
struct AvatarChoice {
    const char* group;
    int GuildAvatar::*index;
};

constexpr std::array AVATAR_CHOICES{
    AvatarChoice{"Frames", &GuildAvatar::frame},
    AvatarChoice{"FrameColors", &GuildAvatar::frameColor},
    AvatarChoice{"Icons", &GuildAvatar::icon},
    AvatarChoice{"IconColors", &GuildAvatar::iconColor},
};

int FoundingCost() { return Global::GameData->GUILD_CREATE_COST; }

// Without a guild the default tier counts, which is the tier that a new guild starts from.
int TierOf(const parse::ObjectPtr& guild) {
    return guild ? GetGuildTier(*guild) : GuildManager::Instance().Constants().defaultTier;
}

// Colours go to options by position, so the group needs at least as many options as there are
// colours.
void PaintSwatches(const ToggleGroup& group, std::span<const Color> colors) {
    for (std::size_t i = 0; i < colors.size(); ++i) group.Options().at(i)->Child<Sprite>("Picture").SetColor(colors[i]);
}

}  // namespace

MV_NODE_TYPE(PopupGuildEditUI);
MV_NODE_TYPE(PopupGuildAvatarUI);

void PopupGuildEditUI::OnCreate() {
    GuildPopup::OnCreate();
    m_avatarUI = &Child<GuildAvatarUI>("Avatar");
    m_nameInput = &Child<TextInput>("NameInput");
    m_descInput = &Child<TextInput>("DescInput");
    Child<PriceLabel>("Price").SetPrice(SHOP_ITEM_TYPE::GEM, FoundingCost());
    // There are two types to choose from, so a step either way is the same switch and both arrows
    // share one handler.
    for (const char* arrow : {"PreviousType", "NextType"}) {
        BindButton(arrow, [this] {
            SetGuildType(m_guildType == GUILD_TYPE::PUBLIC ? GUILD_TYPE::APPROVAL : GUILD_TYPE::PUBLIC);
        });
    }
    BindButton("EditAvatar", &PopupGuildEditUI::EditAvatarButtonClicked);
    BindButton("Shuffle", &PopupGuildEditUI::RandomizeAvatarUI);
    BindButton("Create", &PopupGuildEditUI::CreateGuildButtonClicked);
    BindButton("Save", &PopupGuildEditUI::ConfirmEditButtonClicked);
}

void PopupGuildEditUI::SetGuildInfo(const parse::ObjectPtr& guild) {
    // Stored first, because `RandomizeAvatarUI` below takes the tier from it.
    m_guildData = guild;
    Child("Founding").SetActive(!guild);
    Child("Editing").SetActive(guild != nullptr);
    SetTitle(Language::Get(guild ? "ui_edit" : "ui_guild"));
    SetGuildType(guild ? GetGuildType(*guild) : GUILD_TYPE::PUBLIC);
    m_descInput->SetText(guild ? GetGuildDescription(*guild) : Message("msg_default_guild_desc"));
    if (guild) {
        // The name of an existing guild is only displayed; saving an edit does not send one.
        SetText("FixedName", GetGuildName(*guild));
        m_avatarUI->SetGuildAvatarUI(GetGuildAvatar(*guild));
    } else {
        m_nameInput->SetText("");
        RandomizeAvatarUI();
    }
}

void PopupGuildEditUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    // Callers must subscribe anew before each showing. Subscriptions left in place would pile up
    // and run several times for one edit.
    OnEditGuildCallback.Clear();
    OnCreateGuildCallback.Clear();
}

void PopupGuildEditUI::SetGuildType(GUILD_TYPE type) {
    m_guildType = type;
    SetText("GuildType", GetGuildTypeLabel(type));
}

void PopupGuildEditUI::RandomizeAvatarUI() {
    m_avatarUI->SetGuildAvatarUI(GuildAvatarUI::RandomAvatar(TierOf(m_guildData)));
}

void PopupGuildEditUI::EditAvatarButtonClicked() {
    auto& picker = m_manager->GetPopup<PopupGuildAvatarUI>(POPUP_TYPE::GUILD_AVATAR);
    // Must come before `ShowPopup`: the picker marks the selected cells from this emblem as it is
    // about to show.
    picker.SetGuildAvatarReference(*m_avatarUI);
    m_manager->ShowPopup(picker);
}

void PopupGuildEditUI::CreateGuildButtonClicked() {
    // The gems are checked before the name, so a player who can't pay gets the shop offer and no
    // word about the name. Nothing is deducted here.
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, FoundingCost())) return;
    if (const char* fault = FindNameFault(m_nameInput->Text())) return m_manager->ShowMessage(fault);
    Start(CreateGuild());
}

// The server takes the price in the founding itself, from the record as it holds it, and the founding's answer carries
// the record so paid, which the game takes in under its unsaved changes. A refusal for want of gems, where another copy
// spent them meanwhile, reads the record to show them spent; so does a founding whose answer did not come, which the
// player's guild, read again, tells of: they had none before.
Routine PopupGuildEditUI::CreateGuild() {
    const auto created = std::make_shared<ParseGuildResult>();
    co_await BehindBusy(GuildManager::CreateGuild(created, m_nameInput->Text(), m_descInput->Text(),
                                                  m_avatarUI->Avatar(), m_guildType));
    // Kept apart from `Success`, which may be set below: the player's record has to be read again
    // whichever way the founding turned out.
    const bool isUnanswered = created->IsOutcomeUnknown();
    if (isUnanswered) {
        co_await BehindBusy(Guilds().InitGuildManager());
        if (Guilds().GetHasGuild()) created->Success = true;
    }
    if (isUnanswered || created->GuildErrorCode == GUILD_ERROR_CODE::ERR_NO_GEMS) {
        co_await BehindBusy(ParseManager::Instance().FollowServerWrites(std::make_shared<ParseResult>()));
    }
    if (!created->Success) co_return ShowFailure(*created);
    // Raised before `Close`, since hiding the popup clears the subscribers. The same order holds
    // after an edit.
    OnCreateGuildCallback.Raise();
    AnalyticManager::Instance().SendGuildTierLevelUp(Guilds().Constants().defaultTier);
    Close();
}

void PopupGuildEditUI::ConfirmEditButtonClicked() {
    // A refusal is shown and the popup stays open, so the player's changes are still there for
    // another try.
    Perform(
        [this](auto result) {
            return GuildManager::EditGuild(result, GetGuildId(*m_guildData), m_descInput->Text(), m_avatarUI->Avatar(),
                                           m_guildType);
        },
        [this] {
            OnEditGuildCallback.Raise();
            Close();
        });
}

void PopupGuildAvatarUI::OnCreate() {
    GuildPopup::OnCreate();
    m_avatarUI = &Child<GuildAvatarUI>("Avatar");
    FillGrid("Frames", GuildAvatarUI::FRAMES_PER_TIER, GuildAvatarUI::FrameSpriteName);
    FillGrid("Icons", GuildAvatarUI::ICONS_PER_TIER, GuildAvatarUI::IconSpriteName);
    PaintSwatches(Child<ToggleGroup>("FrameColors"), GuildAvatarUI::BG_COLORS);
    PaintSwatches(Child<ToggleGroup>("IconColors"), GuildAvatarUI::ICON_COLORS);
    for (const AvatarChoice& choice : AVATAR_CHOICES) {
        auto& group = Child<ToggleGroup>(choice.group);
        for (Button* cell : group.Options()) cell->Clicked.Subscribe(this, ButtonClicked);
        // Copies the whole emblem, changes the one field that belongs to this group and sets it
        // again, so the other three choices are kept.
        group.Changed.Subscribe(this, [this, choice](int selected) {
            GuildAvatar avatar = m_avatarUI->Avatar();
            avatar.*choice.index = selected;
            m_avatarUI->SetGuildAvatarUI(avatar);
        });
    }
}

// Fills column by column. With four cells per tier, cell 9 goes to column 9 / 4 = 2 and row 9 % 4
// = 1.
void PopupGuildAvatarUI::FillGrid(std::string_view group, int perTier, std::string (*spriteName)(int)) {
    const auto& grid = Child<ToggleGroup>(group);
    const Vec2 step = grid.Layout().Vector("step");
    for (int i = 0; Button * cell : grid.Options()) {
        cell->SetPosition(step * Vec2(i / perTier, i % perTier));
        // The index moves on here, after the position has been worked out from it; the position
        // and the picture must use the same value.
        cell->Child<Sprite>("Picture").SetSprite(spriteName(i++));
    }
}

void PopupGuildAvatarUI::SetGuildAvatarReference(GuildAvatarUI& avatar) {
    m_avatarUIRef = &avatar;
    m_avatarUI->SetGuildAvatarUI(avatar.Avatar());
}

void PopupGuildAvatarUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    // Brings the four groups in line with the emblem taken over by `SetGuildAvatarReference`.
    for (const AvatarChoice& choice : AVATAR_CHOICES)
        Child<ToggleGroup>(choice.group).Select(m_avatarUI->Avatar().*choice.index);
    UpdateLocks("Frames", GuildAvatarUI::FRAMES_PER_TIER);
    UpdateLocks("Icons", GuildAvatarUI::ICONS_PER_TIER);
}

// A lower number is a higher tier. If the default tier were 5 with four cells per tier, cell 9
// would open at 5 - 2 = 3, so a guild of tier 4 finds it locked and one of tier 3 can pick it.
// With no guild only the first column is open, as its tier equals the default.
void PopupGuildAvatarUI::UpdateLocks(std::string_view group, int perTier) {
    for (int i = 0; Button * cell : Child<ToggleGroup>(group).Options()) {
        // The division uses the index from before the increment, so cell 0 falls in the first
        // column.
        const int unlockTier = Guilds().Constants().defaultTier - i++ / perTier;
        const bool isLocked = unlockTier < TierOf(Guilds().Guild());
        cell->SetTouchable(!isLocked);
        cell->Child("Lock").SetActive(isLocked);
        cell->Child<Label>("UnlockTier").SetText(GetGuildTierLabel(unlockTier));
    }
}

void PopupGuildAvatarUI::ConfirmButtonClicked() {
    GuildPopup::ConfirmButtonClicked();
    if (m_avatarUIRef) m_avatarUIRef->SetGuildAvatarUI(m_avatarUI->Avatar());
    Close();
}

}  // namespace mv
