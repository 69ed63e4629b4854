// Asks whether to switch accounts, when a login being linked belongs to another one or to none.
#pragma once

#include <memory>

#include "ui/popup/PopupUIBase.h"

namespace parse {
class Object;
}

namespace mv {

class PopupUserFoundUI : public PopupUIBase {
public:
    // Null for a login that has no account yet.
    void SetParseUser(const std::shared_ptr<parse::Object>& user);
};

}  // namespace mv
