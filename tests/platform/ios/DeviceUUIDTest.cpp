#include "nxkit/platform/ios/DeviceUUID.h"

#include "ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(DeviceUUID, NewIdentifiersAreCanonicalVersion4AndDistinct)
{
    std::string a = DeviceUUID::createNewUUID();
    std::string b = DeviceUUID::createNewUUID();
    EXPECT_TRUE(DeviceUUID::isUUIDText(a)) << a;
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
}

struct UUIDTextCase {
    const char* name;
    std::string text;
    bool valid;
};

TEST(DeviceUUID, RecognisesOnlyCanonicalText)
{
    const UUIDTextCase cases[] = {
        {"canonical", "0F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0B", true},
        {"lower case", "0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b", false},
        {"hyphen moved", "0F1E2D3C4-B5A-4978-8A6B-5C4D3E2F1A0B", false},
        {"short", "0F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0", false},
        {"trailing newline", "0F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0B\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceUUID::isUUIDText(c.text), c.valid);
    }
}

TEST(DeviceUUID, CreatesOnceWithOwnerOnlyModeAndReadsBackAfterRestart)
{
    ScopedTestHome home;
    std::filesystem::remove_all(home.path);
    const std::string path = home.path + "/data/device-id";

    std::string first = DeviceUUID::loadOrCreate(path);
    ASSERT_TRUE(DeviceUUID::isUUIDText(first));
    EXPECT_EQ(readAll(path), first);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // a later process reads the same file
    EXPECT_EQ(DeviceUUID::loadOrCreate(path), first);
}

TEST(DeviceUUID, ReplacesDamagedFileAndTightensItsMode)
{
    ScopedTestHome home;
    std::filesystem::remove_all(home.path);
    const std::string path = home.path + "/data/device-id";
    writeAll(path, "not an identifier");
    chmod(path.c_str(), 0644);

    std::string replaced = DeviceUUID::loadOrCreate(path);
    EXPECT_TRUE(DeviceUUID::isUUIDText(replaced));
    EXPECT_EQ(readAll(path), replaced);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DeviceUUID, UnwritableFolderStillGivesAnIdentifier)
{
    ScopedTestHome home;
    std::filesystem::remove_all(home.path);
    // a file where the folder should be
    writeAll(home.path + "/data", "x");
    std::string id = DeviceUUID::loadOrCreate(home.path + "/data/device-id");
    EXPECT_TRUE(DeviceUUID::isUUIDText(id));
}

// The identifier is made once a process: the folder is not emptied, so a repeat of the test reads the file the
// first run wrote.
TEST(DeviceUUID, ProcessIdentifierLivesInApplicationDataFolder)
{
    ScopedTestHome home;
    const std::string& id = DeviceUUID::getUUID();
    EXPECT_TRUE(DeviceUUID::isUUIDText(id));
    EXPECT_EQ(&DeviceUUID::getUUID(), &id);
    EXPECT_EQ(readAll(home.path + "/data/device-id"), id);
}
