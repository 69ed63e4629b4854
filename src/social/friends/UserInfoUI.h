// The friend-code panel: the player's own code to copy, and a field to invite somebody by theirs.
#pragma once

#include "parse/Object.h"
#include "ui/UIBase.h"

namespace mv {

class UserInfoUI : public UIBase {
public:
    // The typed code belongs to a player who may be invited.
    Event<parse::ObjectPtr> PlayerFound;

    void SetUserId(const std::string& userId);

protected:
    void OnCreate() override;

private:
    void SetIsCopied(bool isCopied);
    void CopyButtonClicked();
    void InviteButtonClicked();
    Routine LookUp(std::string userId);
};

}  // namespace mv
