#include "guild/popups/PopupGuildChatUI.h"

#include <algorithm>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "engine/core/Time.h"
#include "engine/widgets/ScrollArea.h"
#include "engine/widgets/TextInput.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

using namespace GuildUtils;

constexpr float MSG_OFFSET_Y = 5;
constexpr DateTime NO_LINE_YET = DateTime::FromUnixMilliseconds(0);
constexpr float LIFTED_Y = 280;
constexpr Color OWN_NAME_COLOR = Color::Rgb(0x00dc34);
constexpr Color ROLE_COLOR{0.20f, 0.64f, 0.79f, 1};
constexpr Color PARTING_COLOR{0.46f, 0.39f, 0.29f, 1};

struct ChatNotice {
    GUILD_NOTICE_TYPE type;
    const char* key;
    Color color;
};

constexpr std::array CHAT_NOTICES{
    ChatNotice{GUILD_NOTICE_TYPE::ASSIGN_AS_LEADER, "msg_guild_chat_notice_assign_leader", ROLE_COLOR},
    ChatNotice{GUILD_NOTICE_TYPE::ASSIGN_AS_SUB_LEAD, "msg_guild_chat_notice_assign_sub_lead", ROLE_COLOR},
    ChatNotice{GUILD_NOTICE_TYPE::ASSIGN_AS_WARRIOR, "msg_guild_chat_notice_assign_warrior", ROLE_COLOR},
    ChatNotice{GUILD_NOTICE_TYPE::KICK_OUT, "msg_guild_chat_notice_kick", PARTING_COLOR},
    ChatNotice{GUILD_NOTICE_TYPE::LEAVE_GUILD, "msg_guild_chat_leave_guild", PARTING_COLOR},
};

// Runs are never read for colour codes, so nobody can forge a name. Empty for an event that has no text.
std::vector<Label::Run> Compose(const parse::Object& row) {
    const std::string name = GetGuildChatPlayerName(row);
    if (GetGuildNoticeType(row) != GUILD_NOTICE_TYPE::NONE) {
        const auto* const notice = std::ranges::find(CHAT_NOTICES, GetGuildNoticeType(row), &ChatNotice::type);
        if (notice == CHAT_NOTICES.end()) return {};
        return {{UIUtils::FillPlaceholder(Language::Get(notice->key, "Message"), name), notice->color}};
    }
    const std::string writerId = GetGuildChatUserId(row);
    const Color nameColor = writerId == ParseManager::Instance().GetUserId()
                                ? OWN_NAME_COLOR
                                : GetGuildChatColor(GuildManager::Instance().GetUserRole(writerId));
    return {{GetCreatedAt(row).FormatLocal("[%H:%M] "), std::nullopt},
            {name, nameColor},
            {": " + GetGuildChatMessage(row), std::nullopt}};
}

}  // namespace

MV_NODE_TYPE(PopupGuildChatUI);

void PopupGuildChatUI::OnCreate() {
    GuildPopup::OnCreate();
    m_scrollArea = &Child<ScrollArea>("Lines");
    m_msgInput = &Child<TextInput>("MessageInput");
    m_sendButton = &Child<Button>("Send");
    // On the press, because it takes the focus from the field and the popup drops from under the finger.
    m_sendButton->Pressed.Subscribe(this, &PopupGuildChatUI::SendButtonDown);
    m_msgInput->Submitted.Subscribe(this, [this] {
        if (m_sendButton->IsTouchable()) SendButtonDown();
    });
}

void PopupGuildChatUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    ResetChat();
    MoveChatRoom(false);
    m_firstLoad = Start(InitGuildMessages());
    Start(StartInputCooldown());
}

void PopupGuildChatUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    StopRoutines();
}

void PopupGuildChatUI::Update() {
    if (!IsOpen()) return;
    LayOutLines();
    if (m_msgInput->IsUnderScreenKeyboard() != m_isInputMovedUp) MoveChatRoom(m_msgInput->IsUnderScreenKeyboard());
    if (m_poll.IsRunning()) return;
    m_secondsSincePoll += Time::Delta();
    if (m_secondsSincePoll >= FETCH_FREQUENCY && !m_firstLoad.IsRunning()) m_poll = Start(FetchGuildMessages());
}

void PopupGuildChatUI::MoveChatRoom(bool up) {
    m_isInputMovedUp = up;
    SetY(up ? LIFTED_Y : 0);
}

void PopupGuildChatUI::ResetChat() {
    for (Line& line : m_msgQueue) GiveBack(line);
    m_msgQueue.clear();
    // The player may be in another guild by now.
    m_lastMsgDate = NO_LINE_YET;
    m_secondsSincePoll = 0;
    StackLines();
}

Routine PopupGuildChatUI::InitGuildMessages() {
    if (Guilds().Guild()) co_await BehindBusy(LoadNewestLines());
}

Routine PopupGuildChatUI::LoadNewestLines() {
    const auto lines = std::make_shared<ParseQueryResults>();
    co_await GuildManager::QueryFirstGuildMessages(lines, GetGuildId(*Guilds().Guild()), GuildManager::MAX_MSG_COUNT);
    std::ranges::reverse(lines->Results);
    AddMessages(lines->Results);
}

Routine PopupGuildChatUI::FetchGuildMessages() {
    m_secondsSincePoll = 0;
    if (!Guilds().Guild()) co_return;
    // Until a line has come, after a failed first load too, a poll asks for the newest lines like the first load.
    if (m_lastMsgDate == NO_LINE_YET) {
        co_await LoadNewestLines();
        co_return;
    }
    const auto lines = std::make_shared<ParseQueryResults>();
    co_await GuildManager::QueryGuildMessages(lines, GetGuildId(*Guilds().Guild()), m_lastMsgDate);
    AddMessages(lines->Results);
}

void PopupGuildChatUI::AddMessages(const parse::ObjectList& rows) {
    if (rows.empty()) return;
    for (const parse::ObjectPtr& row : rows) {
        std::vector<Label::Run> runs = Compose(*row);
        if (runs.empty() || std::ranges::count(m_msgQueue, row->ObjectId(), &Line::id) > 0) continue;
        if (m_msgQueue.size() >= GuildManager::MAX_MSG_COUNT) {
            GiveBack(m_msgQueue.front());
            m_msgQueue.pop_front();
        }
        m_msgQueue.push_back({row->ObjectId(), std::move(runs)});
    }
    LayOutLines();
    m_scrollArea->SetValue(1);
    if (GetCreatedAt(*rows.back()) < m_lastMsgDate) return;
    m_lastMsgDate = GetCreatedAt(*rows.back());
    GuildManager::SetLastSeenMsgId(rows.back()->ObjectId());
}

void PopupGuildChatUI::GiveBack(Line& line) {
    if (!line.label) return;
    line.label->SetActive(false);
    m_msgPool.push_back(std::exchange(line.label, nullptr));
}

Label& PopupGuildChatUI::TakeLine() {
    if (m_msgPool.empty()) return m_scrollArea->Content().Instantiate<Label>("guild/Rows#ChatLine");
    Label& line = *m_msgPool.back();
    m_msgPool.pop_back();
    return line;
}

// New lines go under the others. Older ones join above as the view comes near them, until a view's length of them lies
// above what it shows: the chat lays out and draws about what the view shows, however long it is, and what the view
// shows stays where it is as they join.
void PopupGuildChatUI::LayOutLines() {
    const auto oldestLaidOut = std::ranges::find_if(m_msgQueue, &Line::IsLaidOut);
    bool isNew = false;
    for (auto line = oldestLaidOut; line != m_msgQueue.end(); ++line) {
        if (line->IsLaidOut()) continue;
        LayOut(*line);
        isNew = true;
    }
    float above = 0;
    for (auto line = std::make_reverse_iterator(oldestLaidOut);
         line != m_msgQueue.rend() && m_scrollArea->Offset() + above < m_scrollArea->VisibleLength(); ++line) {
        above += LayOut(*line);
    }
    if (isNew || above > 0) {
        const float offset = m_scrollArea->Offset();
        StackLines();
        m_scrollArea->SetOffset(offset + above);
    }
    KeepLabelsNearView();
}

// Only the lines within a view's length of what the view shows keep their labels: reading up through a long chat
// holds about three views' worth.
void PopupGuildChatUI::KeepLabelsNearView() {
    const float from = m_scrollArea->Offset() - m_scrollArea->VisibleLength();
    const float to = m_scrollArea->Offset() + 2 * m_scrollArea->VisibleLength();
    float top = 0;
    for (Line& line : m_msgQueue) {
        if (!line.IsLaidOut()) continue;
        const bool isNear = top + line.room > from && top < to;
        if (isNear && !line.label) Show(line).SetY(-top);
        if (!isNear) GiveBack(line);
        top += line.room;
    }
}

// Gives the room it takes.
float PopupGuildChatUI::LayOut(Line& line) {
    line.room = Show(line).TextSize().y + MSG_OFFSET_Y;
    return line.room;
}

Label& PopupGuildChatUI::Show(Line& line) {
    if (line.label) return *line.label;
    line.label = &TakeLine();
    line.label->SetRuns(line.runs);
    line.label->SetActive(true);
    return *line.label;
}

void PopupGuildChatUI::StackLines() {
    float height = 0;
    for (const Line& line : m_msgQueue) {
        if (!line.IsLaidOut()) continue;
        if (line.label) line.label->SetY(-height);
        height += line.room;
    }
    m_scrollArea->SetContentLength(height);
    Child("Empty").SetActive(m_msgQueue.empty());
}

void PopupGuildChatUI::SendButtonDown() {
    ButtonClicked();
    if (m_msgInput->Text().empty()) return;
    m_msgCooldownEndDate = TimeManager::GetLocalDate() + TimeSpan::FromSeconds(INPUT_COOLDOWN_SEC);
    Start(StartInputCooldown());
    Start(SendGuildMessage());
}

// After a failure the text stays in the field, and sent again unchanged it is the same line; a text that the server
// refuses is told why.
Routine PopupGuildChatUI::SendGuildMessage() {
    if (m_unsent.text != m_msgInput->Text()) m_unsent = {.text = m_msgInput->Text(), .lineId = parse::NewGuid()};
    const auto sent = std::make_shared<ParseGuildResult>();
    co_await GuildManager::SendGuildChat(sent, m_unsent.text, m_unsent.lineId);
    if (sent->GuildErrorCode == GUILD_ERROR_CODE::ERR_INVALID_TEXT) ShowFailure(*sent);
    if (!sent->Success) co_return;
    m_unsent = {};
    m_msgInput->SetText("");
    while (m_firstLoad.IsRunning()) co_await NextFrame();
    m_poll = Start(FetchGuildMessages());
}

Routine PopupGuildChatUI::StartInputCooldown() {
    UIUtils::SetButtonEnabled(*m_sendButton, false, BUTTON_STYLE::BLUE);
    while (TimeManager::GetLocalDate() < m_msgCooldownEndDate) {
        const TimeSpan left = m_msgCooldownEndDate - TimeManager::GetLocalDate();
        SetText("Send/Label", fmt::format("{:.0f}", left.TotalSeconds()));
        co_await NextFrame();
    }
    SetText("Send/Label", Language::Get("ui_send"));
    UIUtils::SetButtonEnabled(*m_sendButton, true, BUTTON_STYLE::BLUE);
}

}  // namespace mv
