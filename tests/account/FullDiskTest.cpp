/*
 * Plays the game while the disk under the player's folder is full, to check that it reports the
 * fault, carries on and stores again once there is room. SmallDisk mounts a 4 MB tmpfs over the
 * folder for the life of the fixture, and each test fills and frees it at chosen moments. Mounting
 * needs privileges, so each test first skips itself if the mount failed.
 */
#include <fmt/format.h>
#include <sys/mount.h>

#include <fstream>

#include "backend/ParseManager.h"
#include "driver/Players.h"
#include "engine/platform/Files.h"
#include "foundation/Language.h"
#include "support/GameTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

// The player's folder on a small disk of its own, which the test fills and frees.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder) : m_folder(std::move(folder)) {
        m_isMounted = mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0;
    }
    // A copy would unmount the folder a second time when destroyed.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        // A lazy unmount succeeds even while a file in the folder is still open.
        if (m_isMounted) umount2(m_folder.c_str(), MNT_DETACH);
    }

    bool IsMounted() const { return m_isMounted; }

    void Fill() const {
        std::ofstream filler(m_folder / "filler", std::ios::binary);
        // Flushing each block brings the disk's refusal to light at once. The stream then fails,
        // and the next write ends the loop, after about 64 blocks of 64 KiB.
        const std::string block(64 * 1024, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void Free() const { std::filesystem::remove(m_folder / "filler"); }

private:
    std::filesystem::path m_folder;
    bool m_isMounted = false;
};

class FullDisk : public GameTest {
protected:
    static ParseManager& Player() { return ParseManager::Instance(); }

    std::string FolderMessage(const char* key) const {
        // The text comes from the language table at run time, so its format cannot be checked at
        // compile time.
        return fmt::format(fmt::runtime(Language::Get(key, "Message")), device.Home().string());
    }

    // The inherited device exists before this member and outlives it, so its folder is there to
    // mount on and is unmounted first.
    SmallDisk disk{device.Home()};
};

// GTEST_SKIP returns from the function it stands in, so this has to be used in the test body
// itself, not in a helper.
#define SKIP_WITHOUT_A_SMALL_DISK()                                                       \
    if (!disk.IsMounted())                                                                \
    GTEST_SKIP() << "A tmpfs cannot be mounted here (this needs root), so the full disk " \
                    "is not tried"

TEST_F(FullDisk, ANewGuestWhoseLoginCannotBeKeptWaitsForRoomAndIsKept) {
    SKIP_WITHOUT_A_SMALL_DISK();
    device.Launch();
    OpenLoginOptions(device);
    // Filled only now, so that the launch still had room for its own files.
    disk.Fill();
    device.Tap("GuestLogin");
    device.Tap("MESSAGE_BOX/Confirm");
    device.ExpectText("MESSAGE_BOX", FolderMessage("msg_error_progress_file"));
    EXPECT_TRUE(Player().HasUser());
    const std::string id = Player().GetUserId();

    // Until there is room, each try ends at the same box.
    device.Tap("MESSAGE_BOX/Ok");
    WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
    device.ExpectText("MESSAGE_BOX", FolderMessage("msg_error_progress_file"));
    disk.Free();
    device.Tap("MESSAGE_BOX/Ok");
    ChooseName(device, "Nova");
    EXPECT_EQ(Player().GetUserId(), id);

    // Only a login kept on the disk can bring the same id back after a relaunch.
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Player().GetUserId(), id);
}

TEST_F(FullDisk, ADiskThatFillsDuringPlayIsToldOnceAndThePlayGoesOn) {
    SKIP_WITHOUT_A_SMALL_DISK();
    StartAsVeteran(device);
    disk.Fill();
    // The server takes both saves although the device can keep neither. Had each raised a box, a
    // second one would show after the first is closed.
    for (const int gold : {1111, 2222}) {
        Player().SetGold(gold, /*relative=*/false);
        SaveRecord(device);
        EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
    }
    device.ExpectText("MESSAGE_BOX", FolderMessage("msg_error_disk_full"));
    device.Tap("MESSAGE_BOX/Ok");
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));

    // Once there is room, the next save keeps the record on the device again.
    disk.Free();
    Player().SetGold(3333, /*relative=*/false);
    SaveRecord(device);
    for (const auto& entry : std::filesystem::directory_iterator(device.Home())) {
        if (!entry.path().filename().string().starts_with("user-")) continue;
        // An unreadable file counts as empty text, which fails the check instead of throwing.
        EXPECT_THAT(Files::Read(entry.path()).value_or(""), testing::HasSubstr("\"Gold\":3333"));
    }
}

}  // namespace
}  // namespace mv
