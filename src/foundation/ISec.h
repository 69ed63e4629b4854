#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mv {

// Enciphers short texts with a password shared with the backend. A message is a random 16-byte vector followed by the
// AES-128-CBC cipher text under a key derived from the password and that vector.
// Nothing authenticates a message: about one wrong password in 256 deciphers to noise, so check what you read.
class ISec {
public:
    explicit ISec(std::string password) : m_password(std::move(password)) {}

    // The message as raw bytes.
    std::string Encrypt(std::string_view text) const;
    std::optional<std::string> TryDecrypt(std::string_view message) const;

    // The message as base64.
    std::string EncryptS(std::string_view text) const;
    std::optional<std::string> TryDecryptS(std::string_view message) const;

private:
    std::string m_password;
};

}  // namespace mv
