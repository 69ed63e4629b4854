/*
 * Turns a text into a message and back with OpenSSL. Both directions run through RunCipher, which
 * derives the key afresh from the password and the message's own vector, so nothing but the
 * password is kept between calls. The S methods wrap the raw ones in base64. Encrypting throws
 * when it fails, while the Try methods return nullopt.
 */
#include "foundation/ISec.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "foundation/BrevolantUtils.h"

namespace mv {
namespace {

constexpr int BLOCK_SIZE = 16;  // also the size of the key and of the vector
// Part of the message format: another count derives another key, and existing messages would no
// longer decipher.
constexpr int KEY_ITERATIONS = 1000;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The values are the ones that EVP_CipherInit_ex takes for its direction.
enum class Way { Decrypt = 0, Encrypt = 1 };

const unsigned char* AsBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

unsigned char* AsWritableBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The vector serves both as the salt of the key and as the start of the CBC chain. It is read
// without a length check, so it must hold at least BLOCK_SIZE bytes.
std::optional<std::string> RunCipher(Way way, const std::string& password, std::string_view vector,
                                     std::string_view input) {
    std::array<unsigned char, BLOCK_SIZE> key{};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of input grow to 32 and
    // get room for 36.
    std::string output(input.size() + BLOCK_SIZE, '\0');
    int length = 0;
    int tailLength = 0;
    const bool succeeded = cipher &&
                           PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), AsBytes(vector),
                                                  BLOCK_SIZE, KEY_ITERATIONS, BLOCK_SIZE, key.data()) == 1 &&
                           EVP_CipherInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, key.data(), AsBytes(vector),
                                             static_cast<int>(way)) == 1 &&
                           EVP_CipherUpdate(cipher.get(), AsWritableBytes(output), &length, AsBytes(input),
                                            static_cast<int>(input.size())) == 1 &&
                           EVP_CipherFinal_ex(cipher.get(), AsWritableBytes(output) + length, &tailLength) == 1;
    // The chain stops at the first step that fails. When deciphering, the last step also rejects
    // wrong padding.
    if (!succeeded) return std::nullopt;
    output.resize(length + tailLength);
    return output;
}

// A message that does not decipher is an expected event, so it goes to the console and stays out of the log.
std::nullopt_t Fail(std::string_view operation, std::string_view reason) {
    fmt::print("{} Fail: {}\n", operation, reason);
    return std::nullopt;
}

}  // namespace

std::string ISec::Encrypt(std::string_view text) const {
    std::string vector(BLOCK_SIZE, '\0');
    if (RAND_bytes(AsWritableBytes(vector), BLOCK_SIZE) != 1)
        throw std::runtime_error("The system has no source of random bytes");
    // The vector travels in front, unenciphered, because TryDecrypt needs it to derive the key.
    return vector + RunCipher(Way::Encrypt, m_password, vector, text).value();
}

std::optional<std::string> ISec::TryDecrypt(std::string_view message) const {
    // Even an empty text enciphers to one block of padding, so the shortest message is 32 bytes.
    if (message.size() <= BLOCK_SIZE || message.size() % BLOCK_SIZE != 0)
        return Fail("TryDecrypt", "the message is not a vector and whole blocks");
    auto text = RunCipher(Way::Decrypt, m_password, message.substr(0, BLOCK_SIZE), message.substr(BLOCK_SIZE));
    if (!text) return Fail("TryDecrypt", "the padding is invalid");
    if (text->starts_with(BYTE_ORDER_MARK)) text->erase(0, BYTE_ORDER_MARK.size());
    return text;
}

std::string ISec::EncryptS(std::string_view text) const { return BrevolantUtils::make64(Encrypt(text)); }

std::optional<std::string> ISec::TryDecryptS(std::string_view message) const {
    // An empty message gives nullopt without a line on the console.
    if (message.empty()) return std::nullopt;
    const auto bytes = BrevolantUtils::get64(message);
    if (!bytes) return Fail("TryDecryptS", "the message is not base64");
    return TryDecrypt(*bytes);
}

}  // namespace mv
