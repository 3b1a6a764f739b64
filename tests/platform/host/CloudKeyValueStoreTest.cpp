/*
 * Checks how several CloudKeyValueStore objects share one file, each under its own device name.
 * setDictionary changes a value in its own object, synchronize brings the changes into the file,
 * and checkForExternalChanges tells a device once that another one has written. Constructing a
 * store on an existing path reads what is there, which the tests use both as a relaunch and to
 * inspect the file. The rest covers damaged files, size limits, a file that cannot be written, and
 * changes made while a device was off.
 */
#include "nxkit/platform/host/CloudKeyValueStore.h"

#include "nxkit/core/PropertyCodec.h"

#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using NX3::Host::CloudKeyValueStore;
using NX3::PropertyValue;

namespace {

PropertyValue dictionary(const std::string& key, int64_t value)
{
    return PropertyValue(PropertyValue::Dictionary{{key, PropertyValue(value)}});
}

// Two devices sharing one store file.
class CloudKeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay above the two stores, whose initialisers read it. Both are built before the file
    // exists.
    std::string path = (freshTestFolder() / "cloud-kvs.nxps").string();
    CloudKeyValueStore phone{path, "PHONE_app"};
    CloudKeyValueStore tablet{path, "TABLET_app"};
};

} // namespace

TEST_F(CloudKeyValueStoreTest, WritesReachTheOtherDeviceOnceAsAnExternalChange)
{
    phone.setDictionary("GAME_PROGRESS", dictionary("level", 7));
    EXPECT_FALSE(tablet.checkForExternalChanges()) << "nothing synchronised yet";
    ASSERT_TRUE(phone.synchronize());

    EXPECT_FALSE(phone.checkForExternalChanges()) << "a device's own write is no external change";
    EXPECT_TRUE(tablet.checkForExternalChanges());
    EXPECT_FALSE(tablet.checkForExternalChanges()) << "reported once";
    // Read after the check above, which is what brings the phone's value into this already running
    // store.
    EXPECT_EQ(tablet.dictionaryForKey("GAME_PROGRESS"), dictionary("level", 7));

    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps only the permission bits: the owner may read and write, and nobody else has
    // access.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(CloudKeyValueStoreTest, SynchronizeKeepsKeysOtherDevicesWrote)
{
    phone.setDictionary("GAME_PROGRESS", dictionary("level", 7));
    tablet.setDictionary("SUPERPOWERS_PREFS", dictionary("x", 1));
    ASSERT_TRUE(phone.synchronize());
    // The tablet has not looked at the file since the phone wrote, so its synchronize has to merge
    // with the file's contents. Writing out only its own keys would lose GAME_PROGRESS.
    ASSERT_TRUE(tablet.synchronize());

    CloudKeyValueStore relaunched(path, "PHONE_app");
    EXPECT_EQ(relaunched.dictionaryForKey("GAME_PROGRESS"), dictionary("level", 7));
    EXPECT_EQ(relaunched.dictionaryForKey("SUPERPOWERS_PREFS"), dictionary("x", 1));
}

TEST_F(CloudKeyValueStoreTest, RemovingAKeyReachesTheOtherDevice)
{
    phone.setDictionary("GAME_PROGRESS", dictionary("level", 7));
    ASSERT_TRUE(phone.synchronize());
    EXPECT_TRUE(tablet.checkForExternalChanges());

    // A null value removes the key, and the removal has to pass through the file like any other
    // change.
    phone.setDictionary("GAME_PROGRESS", PropertyValue());
    ASSERT_TRUE(phone.synchronize());
    EXPECT_TRUE(tablet.checkForExternalChanges());
    EXPECT_TRUE(tablet.dictionaryForKey("GAME_PROGRESS").isNull());
}

TEST_F(CloudKeyValueStoreTest, RefusesValuesThatAreNotDictionaries)
{
    // Created before the refused call so that it is there to record the line.
    RecordingLogObserver log;
    phone.setDictionary("GAME_PROGRESS", PropertyValue("text"));
    EXPECT_TRUE(phone.dictionaryForKey("GAME_PROGRESS").isNull());
    EXPECT_TRUE(log.contains("Refused a string for cloud key GAME_PROGRESS"));
}

// The store as a device writing that many progress keys would write it.
std::string storeOfKeys(int64_t keys, size_t padding = 0)
{
    // The encoded total is two more than keys, for the root and this dictionary, and padding adds
    // one more value. 65534 keys thus make exactly 65536 values, and 65535 keys make 65537.
    PropertyValue::Dictionary progress;
    for (int64_t i = 0; i < keys; ++i)
        progress["PREFS_LEVEL_STATUS__" + std::to_string(i)] = PropertyValue(i);
    if (padding > 0)
        progress["padding"] = PropertyValue(std::string(padding, 'p'));
    std::string bytes;
    EXPECT_TRUE(NX3::PropertyCodec::encode({{"GAME_PROGRESS", PropertyValue(std::move(progress))}}, bytes));
    return bytes;
}

struct DamagedFileCase {
    const char* name;
    std::string bytes;
    /// The reason the line gives, where it names a limit.
    const char* reason = nullptr;
};

TEST(CloudKeyValueStore, DamagedFileIsMovedAsideAndTheStoreGoesOnEmpty)
{
    // The truncated header is given its length of 7 because its last byte is zero and would
    // otherwise be dropped. In the last case the padding alone is 8388608 bytes, so the key names
    // and the rest of the encoding push the file over the limit.
    const DamagedFileCase cases[] = {
        {"garbage", "not a store at all"},
        {"empty", ""},
        {"magic only", "NXPS"},
        {"truncated header", std::string("NXPS\x01\x10\x00", 7)},
        {"one value past the limit", storeOfKeys(65535), "too many values (at most 65536 values, 64 levels)"},
        {"more than 8 MiB", storeOfKeys(1, 8 * 1024 * 1024), "larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (freshTestFolder() / "cloud-kvs.nxps").string();
        writeFileBytes(path, c.bytes);
        RecordingLogObserver log;

        CloudKeyValueStore store(path, "PHONE_app");
        EXPECT_TRUE(store.dictionaryForKey("GAME_PROGRESS").isNull());
        // Cases without a reason only need the line to say that the file is damaged, so they do
        // not depend on the wording of the cause.
        EXPECT_TRUE(log.contains(c.reason ? std::string("is damaged (") + c.reason + "); moved it to" : "is damaged"));
        EXPECT_EQ(readFileBytes(path + ".damaged"), c.bytes) << "kept for inspection";

        store.setDictionary("GAME_PROGRESS", dictionary("level", 2));
        ASSERT_TRUE(store.synchronize());
        // A new store under another device name reads the file itself, which proves that the path
        // is usable again after the damaged file was moved.
        EXPECT_EQ(CloudKeyValueStore(path, "TABLET_app").dictionaryForKey("GAME_PROGRESS"), dictionary("level", 2));
    }
}

TEST(CloudKeyValueStore, AFileAtTheValueLimitIsRead)
{
    // the root and the progress dictionary count with its keys' values
    const std::string path = (freshTestFolder() / "cloud-kvs.nxps").string();
    writeFileBytes(path, storeOfKeys(65534));
    // Held as a value, since the temporary store is gone by the next line.
    const PropertyValue progress = CloudKeyValueStore(path, "PHONE_app").dictionaryForKey("GAME_PROGRESS");
    // Stops the test on a null result, because the next line dereferences the pointer.
    ASSERT_TRUE(progress.dictionaryValue());
    EXPECT_EQ(65534u, progress.dictionaryValue()->size());
}

TEST_F(CloudKeyValueStoreTest, FileDamagedBehindARunningDeviceReadsAsEmpty)
{
    phone.setDictionary("GAME_PROGRESS", dictionary("level", 7));
    ASSERT_TRUE(phone.synchronize());
    EXPECT_TRUE(tablet.checkForExternalChanges());

    writeFileBytes(path, "scrambled by a disk fault");
    // Damage counts as an external change: the tablet drops the level it had already read instead
    // of keeping it.
    EXPECT_TRUE(tablet.checkForExternalChanges());
    EXPECT_TRUE(tablet.dictionaryForKey("GAME_PROGRESS").isNull());
}

TEST(CloudKeyValueStore, UnwritableFileKeepsTheChangesForTheNextTry)
{
    const std::filesystem::path folder = freshTestFolder();
    // a folder where the file should be: the rename over it fails
    std::filesystem::create_directories(folder / "cloud-kvs.nxps" / "in-the-way");
    CloudKeyValueStore store((folder / "cloud-kvs.nxps").string(), "PHONE_app");
    store.setDictionary("GAME_PROGRESS", dictionary("level", 3));
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(store.dictionaryForKey("GAME_PROGRESS"), dictionary("level", 3));

    std::filesystem::remove_all(folder / "cloud-kvs.nxps");
    // Nothing is set again in between, so this succeeds with the change kept from the failed try.
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(CloudKeyValueStore((folder / "cloud-kvs.nxps").string(), "TABLET_app").dictionaryForKey("GAME_PROGRESS"),
        dictionary("level", 3));
}

TEST_F(CloudKeyValueStoreTest, AChangeMadeWhileADeviceWasNotRunningIsReportedOnceAtItsLaunch)
{
    const std::string seen = (freshTestFolder() / "tablet-seen.txt").string();
    struct Launch {
        const char* name;
        bool phoneWritesMeanwhile;
        bool reported;
    };
    // The launches build on each other, so their order matters. The tablet writes at the end of
    // launches one and three, and launches two and four then check that this write is not reported
    // back to it.
    const Launch launches[] = {
        {"first launch with a cloud already there", true, true},
        {"nothing changed since", false, false},
        {"the phone wrote while the tablet was off", true, true},
        {"the tablet's own write is no change", false, false},
    };
    int32_t level = 0;
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.name);
        if (launch.phoneWritesMeanwhile) {
            // The level rises with each write, 1 and then 2, so the phone's second write really
            // changes the file.
            phone.setDictionary("GAME_PROGRESS", dictionary("level", ++level));
            ASSERT_TRUE(phone.synchronize());
        }
        // The third argument names the file that carries what this device has seen from one launch
        // to the next.
        CloudKeyValueStore relaunched(path, "TABLET_app", seen);
        EXPECT_EQ(relaunched.checkForExternalChanges(), launch.reported);
        EXPECT_FALSE(relaunched.checkForExternalChanges()) << "reported once";
        if (launch.reported) {
            relaunched.setDictionary("SUPERPOWERS_PREFS", dictionary("x", level));
            ASSERT_TRUE(relaunched.synchronize());
        }
    }
    // Without that file, the contents found at construction count as already known, although the
    // phone's writes are among them.
    CloudKeyValueStore unremembered(path, "TABLET_app");
    EXPECT_FALSE(unremembered.checkForExternalChanges()) << "without a seen file nothing is kept";
}
