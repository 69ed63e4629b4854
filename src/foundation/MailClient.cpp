/*
 * Opens a mailto link with the player's ID and device details already in the body.
 */
#include "foundation/MailClient.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/platform/Application.h"

namespace mv::MailClient {

void EmailUs(const std::string& email, const std::string& title, const std::string& userId) {
    const std::string body = fmt::format(
        "{0}\nPlease Do Not Modify This!\nID: {1}\nModel: {2}\nOS: {3}\n{0}\nPlease enter your message here",
        std::string(36, '='), userId, Application::DeviceModel(), Application::OperatingSystem());
    // The address goes in unescaped, so it must already fit into a link.
    Application::OpenUrl(fmt::format("mailto:{}?subject={}&body={}", email, MyEscapeURL(title), MyEscapeURL(body)));
}

std::string MyEscapeURL(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        // std::isalnum needs a value that is not negative, which a plain char may be.
        const auto byte = static_cast<unsigned char>(letter);
        const bool isPlain = std::isalnum(byte) != 0 || std::string_view("-._~").find(letter) != std::string_view::npos;
        // Works byte by byte: a space becomes %20 and a UTF-8 "é" becomes %C3%A9.
        escaped += isPlain ? std::string(1, letter) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

}  // namespace mv::MailClient
