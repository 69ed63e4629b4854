// The guild's chat: the latest lines, a poll for newer ones while it is open, and a field to write in.
#pragma once

#include <deque>

#include "guild/popups/GuildPopup.h"

namespace mv {

class ScrollArea;
class TextInput;

class PopupGuildChatUI : public GuildPopup {
public:
    static constexpr float FETCH_FREQUENCY = 30;
    static constexpr double INPUT_COOLDOWN_SEC = 5;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;
    void Update() override;

private:
    // Laid out once the view comes near it; until then it takes no room and costs nothing. Once laid out, it keeps
    // its room, and a label only while it lies near the view.
    struct Line {
        std::string id;
        std::vector<Label::Run> runs;
        // None until it is laid out.
        float room = 0;
        Label* label = nullptr;

        bool IsLaidOut() const { return room > 0; }
    };
    // A line on its way, under the name that it keeps until it is posted, so that a try again posts it once.
    struct Unsent {
        std::string text;
        std::string lineId;
    };

    void ResetChat();
    Routine InitGuildMessages();
    // The latest lines of the guild, oldest first.
    Routine LoadNewestLines();
    Routine FetchGuildMessages();
    // Oldest first. Loads can overlap, so rows that are already shown are skipped.
    void AddMessages(const parse::ObjectList& rows);
    Label& TakeLine();
    void GiveBack(Line& line);
    void LayOutLines();
    float LayOut(Line& line);
    Label& Show(Line& line);
    void StackLines();
    void KeepLabelsNearView();
    void SendButtonDown();
    Routine SendGuildMessage();
    Routine StartInputCooldown();
    // Out of the way of an on-screen keyboard.
    void MoveChatRoom(bool up);

    ScrollArea* m_scrollArea = nullptr;
    TextInput* m_msgInput = nullptr;
    Button* m_sendButton = nullptr;
    std::deque<Line> m_msgQueue;
    std::vector<Label*> m_msgPool;
    DateTime m_lastMsgDate;
    DateTime m_msgCooldownEndDate;
    // Polls wait for the first load: before it, they would ask for every line the guild ever wrote.
    RoutineHandle m_firstLoad;
    RoutineHandle m_poll;
    Unsent m_unsent;
    float m_secondsSincePoll = 0;
    bool m_isInputMovedUp = false;
};

}  // namespace mv
