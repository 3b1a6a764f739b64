/*
 * Points the file system's root folders into a fresh test folder through environment variables,
 * then checks the resulting paths, file mapping, file URLs and service registration. The fixture
 * sets the variables before a test body runs, and each test creates its LinuxFileSystem after any
 * further overrides. Overrides are scoped objects that restore the earlier value, so nested ones
 * unwind in reverse order and leave the process environment as it was found.
 */
#include "nxkit/core/LinuxFileSystem.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Services.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <optional>

using NX3::FileSystemLocation;
using NX3::LinuxFileSystem;

namespace {

// Sets (or, with null, unsets) a variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : m_name(name)
    {
        // The old value is copied before the variable is changed, because the pointer from getenv
        // may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again and not left empty, since code can tell
    // the two apart.
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // The name is kept as a pointer, so it has to outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class LinuxFileSystemTest : public ::testing::Test {
protected:
    // Must stay ahead of the two overrides: members are initialized in the order they are
    // declared, and both overrides use this path.
    std::filesystem::path base = freshTestFolder();
    ScopedEnvironment home {"NXKIT_HOME", base.c_str()};
    // The joined path is a temporary that is gone once this initializer ends, which is enough
    // because setenv stores its own copy. The trailing slash is deliberate input: the assets path
    // is expected without it.
    ScopedEnvironment assets {"NXKIT_ASSETS", (base / "bundle/").c_str()};
};

} // namespace

TEST_F(LinuxFileSystemTest, RootsMoveUnderNxkitHome)
{
    LinuxFileSystem fs;
    EXPECT_EQ((base / "bundle").string(), fs.getLocationPath(FileSystemLocation::Assets));
    EXPECT_EQ((base / "data/library").string(), fs.getLocationPath(FileSystemLocation::ApplicationData));
    EXPECT_EQ((base / "data/documents").string(), fs.getLocationPath(FileSystemLocation::UserDocuments));
    EXPECT_EQ((base / "cache").string(), fs.getLocationPath(FileSystemLocation::Caches));
    EXPECT_EQ((base / "cache").string(), fs.getLocationPath(FileSystemLocation::TemporaryFiles));
    // 7 matches no location, and the answer is an empty path.
    EXPECT_EQ("", fs.getLocationPath(static_cast<FileSystemLocation>(7)));
    for (const char* root : {"data/library", "data/documents", "cache"})
        EXPECT_TRUE(NX3::FileSystemHelpers::isDirectory((base / root).string())) << root;
    EXPECT_FALSE(std::filesystem::exists(base / "bundle")) << "assets are never created";
    // An empty relative path stands for the root folder itself.
    EXPECT_TRUE(fs.fileExists(FileSystemLocation::Caches, ""));
}

TEST_F(LinuxFileSystemTest, RootsFollowXdgWithoutNxkitHome)
{
    // Hides the value set by the fixture for the length of this test. Without NXKIT_HOME the roots
    // gain an "nxkit" folder under the XDG folders, as in xdg-cache/nxkit, where NXKIT_HOME leads
    // straight to cache.
    ScopedEnvironment noHome("NXKIT_HOME", nullptr);
    ScopedEnvironment data("XDG_DATA_HOME", (base / "xdg-data").c_str());
    ScopedEnvironment cache("XDG_CACHE_HOME", (base / "xdg-cache").c_str());
    LinuxFileSystem fs;
    EXPECT_EQ((base / "xdg-data/nxkit/library").string(), fs.getLocationPath(FileSystemLocation::ApplicationData));
    EXPECT_EQ((base / "xdg-data/nxkit/documents").string(), fs.getLocationPath(FileSystemLocation::UserDocuments));
    EXPECT_EQ((base / "xdg-cache/nxkit").string(), fs.getLocationPath(FileSystemLocation::Caches));
    EXPECT_TRUE(NX3::FileSystemHelpers::isDirectory((base / "xdg-cache/nxkit").string()));
}

TEST_F(LinuxFileSystemTest, AssetsDefaultToTheFolderNextToTheExecutable)
{
    ScopedEnvironment noAssets("NXKIT_ASSETS", nullptr);
    LinuxFileSystem fs;
    // On Linux this link names the running program, so the expected folder does not depend on the
    // working directory.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ((executable.parent_path() / "assets").string(), fs.getLocationPath(FileSystemLocation::Assets));
}

TEST_F(LinuxFileSystemTest, MapsFilesForReadingAndWriting)
{
    LinuxFileSystem fs;
    writeFileBytes(base / "cache/r.bin", "read me");
    auto reading = fs.mapFile(FileSystemLocation::Caches, "r.bin");
    ASSERT_NE(nullptr, reading);
    EXPECT_FALSE(reading->isWritable());
    // The string is built from pointer and size because mapped bytes carry no terminating NUL.
    EXPECT_EQ("read me", std::string(reinterpret_cast<const char*>(reading->getData()), reading->getSize()));

    auto writing = fs.mapFileForWriting(FileSystemLocation::UserDocuments, "w.bin");
    ASSERT_NE(nullptr, writing) << "a missing file is created";
    EXPECT_TRUE(writing->isWritable());
    // The file was just created and has no bytes, so it must grow before anything is copied in.
    // The data pointer is fetched after the resize, since growing a mapping may move it.
    ASSERT_TRUE(writing->resize(5));
    std::memcpy(writing->getMutableData(), "hello", 5);
    writing->close();
    EXPECT_EQ("hello", readFileBytes(base / "data/documents/w.bin"));

    EXPECT_EQ(nullptr, fs.mapFile(FileSystemLocation::Caches, "missing.bin"));
}

TEST_F(LinuxFileSystemTest, FileUrlsAreRootedAndEncoded)
{
    LinuxFileSystem fs;
    const NX3::Url url = fs.getFileUrl(FileSystemLocation::Caches, "packs/a b.zip");
    // The blank becomes %20 while the slashes between folders stay as they are.
    EXPECT_EQ("file://" + (base / "cache/packs/a%20b.zip").string(), url.toString());
    EXPECT_TRUE(url.isValid());
    // A path that climbs out of its root gives an invalid URL.
    EXPECT_FALSE(fs.getFileUrl(FileSystemLocation::Caches, "../x").isValid());
}

TEST_F(LinuxFileSystemTest, InitFileSystemRegistersOnlyWhenNoneIs)
{
    auto services = std::make_shared<NX3::Services>();
    NX3::initFileSystem(services);
    auto registered = services->get<NX3::IFileSystem>();
    ASSERT_NE(nullptr, registered);
    // The second call must keep the first instance, so the pointers are compared and not just
    // checked for null.
    NX3::initFileSystem(services);
    EXPECT_EQ(registered, services->get<NX3::IFileSystem>());
}
