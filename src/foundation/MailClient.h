// Starts a support e-mail in the player's mail program.
#pragma once

#include <string>
#include <string_view>

namespace mv::MailClient {

void EmailUs(const std::string& email, const std::string& title, const std::string& userId);
std::string MyEscapeURL(std::string_view text);

}  // namespace mv::MailClient
