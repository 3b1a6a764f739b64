/*
 * Checks writeFileAtomically and readWholeFile on real files: a second write replaces the first
 * completely, missing parent folders are created, and writing onto a folder or reading a missing
 * file returns false.
 */
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The path depends only on the environment and the test's name, so a later run meets the same
// folder; the tests empty it first.
std::string testFolder()
{
    const char* home = std::getenv("NXKIT_HOME");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(home ? home : "/tmp/nxkit-tests") + "/" + test->name();
}

TEST(AtomicFileWrite, ReplacesTheWholeFileAndLeavesNothingElse)
{
    const std::string folder = testFolder();
    std::filesystem::remove_all(folder);
    const std::string path = folder + "/deeper/file.bin";
    // The explicit length keeps the zero byte; without it the string would end after one
    // character.
    const std::string binary("a\0b\n", 4);

    ASSERT_TRUE(NX3::Host::writeFileAtomically(path, "a longer first version"));
    ASSERT_TRUE(NX3::Host::writeFileAtomically(path, binary));
    std::string bytes;
    ASSERT_TRUE(NX3::Host::readWholeFile(path, bytes));
    EXPECT_EQ(bytes, binary);
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/deeper")) {
        (void)entry;
        ++entries;
    }
    // A single entry shows that no temporary file stayed beside the target.
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicFileWrite, FailsWithoutTouchingAFolderInTheWay)
{
    const std::string folder = testFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/taken");
    EXPECT_FALSE(NX3::Host::writeFileAtomically(folder + "/taken", "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/taken"));
    std::string bytes;
    EXPECT_FALSE(NX3::Host::readWholeFile(folder + "/missing", bytes));
}

} // namespace
