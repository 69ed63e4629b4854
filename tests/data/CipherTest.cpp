/*
 * Encrypts texts, reads them back and tries damaged ones, then checks the hash, base64 and UTF-16
 * conversions and the saving of private files. One test passes a message through node to the
 * server's JavaScript cipher and deciphers the reply, so both ends must agree on key and format.
 * The file tests work in the home folder, which Files holds for the whole program.
 */
#include <fmt/core.h>

#include <cstdlib>

#include "foundation/BrevolantUtils.h"
#include "foundation/ISec.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using Cipher = EngineTest;
using PrivateFiles = EngineTest;

// Deciphers its argument with the server's own cipher, and enciphers the text again with a reply added.
constexpr const char* NODE_ECHO = R"(
const [cipherModule, message] = process.argv.slice(2);
const { decipher, encipher } = await import(cipherModule);
process.stdout.write(encipher('secret', `${decipher('secret', message)} seen`));
)";

std::filesystem::path ServerCipherModule() {
    // canonical follows links and throws if the folder does not exist. Where resources is a link,
    // its parent is therefore the folder it really lies in, not the one of the executable.
    const auto checkout = std::filesystem::canonical(Files::ExecutableFolder() / "resources").parent_path();
    return checkout / "server/shared/cipher.mjs";
}

TEST_F(Cipher, ExchangesMessagesWithTheServer) {
    const ISec cipher("secret");
    const auto script = home.Path() / "echo.mjs";
    const auto reply = home.Path() / "reply";
    ASSERT_TRUE(Files::WriteAtomically(script, NODE_ECHO));

    const std::string command =
        fmt::format("node '{}' 'file://{}' '{}' > '{}'", script.string(), ServerCipherModule().string(),
                    cipher.EncryptS("外星人 of two blocks"), reply.string());
    // system waits for node to end, so the reply file is complete before it is read.
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_EQ(cipher.TryDecryptS(Files::Read(reply).value_or("")), "外星人 of two blocks seen");
}

TEST_F(Cipher, EveryMessageHasItsOwnVector) {
    const ISec cipher("secret");
    EXPECT_NE(cipher.EncryptS("safe"), cipher.EncryptS("safe"));
    EXPECT_EQ(cipher.TryDecryptS(cipher.EncryptS("")), "");
    // A leading byte order mark is dropped on the way back.
    EXPECT_EQ(cipher.TryDecryptS(cipher.EncryptS("\xEF\xBB\xBFmarked")), "marked");
}

TEST_F(Cipher, RefusesWhatIsNotItsMessage) {
    const ISec cipher("secret");
    const std::string message = cipher.Encrypt("safe");
    // The wrong key need not fail outright, but it must not give the text.
    EXPECT_NE(ISec("other").TryDecrypt(message), "safe");
    EXPECT_FALSE(cipher.TryDecrypt(message.substr(0, 16)));
    EXPECT_FALSE(cipher.TryDecrypt(message + "x"));
    for (const char* text : {"", "not base64!", "AAA", "A=AA", "====", "AAAA"})
        EXPECT_FALSE(cipher.TryDecryptS(text)) << text;
}

TEST(TextForms, MatchTheirStandards) {
    EXPECT_EQ(BrevolantUtils::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    for (const auto& [text, base64] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(BrevolantUtils::make64(text), base64);
        EXPECT_EQ(BrevolantUtils::get64(base64), text);
    }
    // UTF-16, low byte first: the alien is U+1F47D, the pair D83D DC7D, stored as 3D D8 7D DC.
    const BrevolantUtils::Bytes units{'a', 0, 0x3D, 0xD8, 0x7D, 0xDC};
    EXPECT_EQ(BrevolantUtils::GetBytes("a👽"), units);
    EXPECT_EQ(BrevolantUtils::GetString(units), "a👽");
    // Three bytes cannot be whole two-byte units.
    EXPECT_FALSE(BrevolantUtils::GetString({1, 2, 3}));
}

TEST_F(PrivateFiles, AreSavedReadAndDeleted) {
    std::string text;
    ASSERT_TRUE(BrevolantUtils::SaveToFile("id", "player"));
    EXPECT_TRUE(BrevolantUtils::ReadFromFile("id", text));
    EXPECT_EQ(text, "player");

    BrevolantUtils::DeleteFile("id", "txt");
    // A deleted file reads as an empty text, and the read still succeeds.
    EXPECT_TRUE(BrevolantUtils::ReadFromFile("id", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(BrevolantUtils::SaveToFile("", "player"));
}

TEST_F(PrivateFiles, FailWithoutAWritableFolder) {
    // A plain file stands where the parent folder should be, so the home folder cannot be created.
    ASSERT_TRUE(Files::WriteAtomically(home.Path() / "file", ""));
    Files::SetHome(home.Path() / "file" / "folder");

    EXPECT_TRUE(BrevolantUtils::appendPersistentPath("id", "txt").empty());
    EXPECT_FALSE(BrevolantUtils::SaveToFile("id", "player"));
    Files::SetHome(home.Path());
}

}  // namespace
}  // namespace mv
