// What the guild popups share: waiting for the server, reporting its refusals, and asking before a step.
#pragma once

#include <fmt/format.h>

#include "foundation/Language.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class GuildPopup : public PopupUIBase {
protected:
    // Makes one of the manager's routines from the record that it is to fill.
    using Operation = std::function<Routine(GuildManager::CallResult)>;

    static GuildManager& Guilds() { return GuildManager::Instance(); }
    static Routine BehindBusy(Routine work);
    // Both run the operation behind the busy indicator. `Load` fails in silence; `Perform` shows why.
    void Load(Operation operation, std::function<void()> onSuccess);
    void Perform(Operation operation, std::function<void()> onSuccess);
    void ShowFailure(const ParseGuildResult& result) const;
    void AskToConfirm(const std::string& question, std::function<void()> onYes);

    void SetText(std::string_view label, std::string_view text) { Child<Label>(label).SetText(text); }
    // The value of a "guild/Pieces#Stat".
    void SetStat(std::string_view stat, std::string_view value) { Child(stat).Child<Label>("Value").SetText(value); }
    static std::string ShortDate(DateTime date) { return date.FormatLocal("%Y/%m/%d"); }

    // The text of the sheet "Message", with the arguments in place of {0}, {1} and so on.
    template <class... Args>
    static std::string Message(std::string_view key, const Args&... args) {
        return fmt::format(fmt::runtime(Language::Get(key, "Message")), args...);
    }

private:
    Routine Run(Operation operation, std::function<void()> onSuccess, bool showsFailure);
};

}  // namespace mv
