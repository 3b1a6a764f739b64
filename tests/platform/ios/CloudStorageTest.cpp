/*
 * Checks cloud saving from the raw key-value store up to the synchronize procedure. Two
 * CloudKeyValueStore objects share one file under different device identifiers, and useDevice()
 * decides which of them the static CloudStorage functions work on. RecordingAccessor plays the
 * product's part: it supplies local progress, merges, and notes each request in order. Changes
 * made by another device reach it through AppleCloudStorage, which looks for them when a frame
 * event is posted or poll() is called.
 */
#include "nxkit/platform/ios/CloudStorage.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/AppleCloudStorage.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/ValueConversions.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NX3::Host::CloudKeyValueStore;

namespace {

ZString* text(const char* value)
{
    return ZString::createWithCString(value);
}

ZDictionary* progress(const char* key, int64_t value)
{
    ZDictionary* result = ZDictionary::create();
    result->setObjectForKey(ZNumber::numberWithLongLong(value), text(key));
    return result;
}

int64_t numberAt(const ZDictionary* dictionary, const char* key)
{
    // A null dictionary, a missing key and a value that is not a number all end as a null pointer
    // here and yield -1, so callers need no checks of their own.
    const auto* number = dynamic_cast<const ZNumber*>(dictionary ? dictionary->objectForKey(text(key)) : nullptr);
    return number ? number->longValue() : -1;
}

// Records what the procedure asks of the product; merges by adding a marker.
class RecordingAccessor : public CloudAccessor {
public:
    ZDictionary* collectLocalData() override
    {
        calls.push_back("collect");
        // Local level 3 differs from the levels the tests put in the cloud, so a result shows
        // which side it came from.
        return noLocalData ? nullptr : progress("level", 3);
    }
    ZDictionary* mergeWithOption(ZDictionary* local, ZDictionary* cloud, bool flag) override
    {
        calls.push_back(flag ? "merge set" : "merge");
        // Null local progress yields a null merge result, which tells the procedure there is
        // nothing to write.
        if (!local)
            return nullptr;
        ZDictionary* merged = ZDictionary::createWithDictionary(local);
        // The cloud's level goes under a second key: local 3 and cloud 8 give level 3 and
        // cloudLevel 8, so both inputs can be read back from the result.
        merged->setObjectForKey(ZNumber::numberWithLongLong(numberAt(cloud, "level")), text("cloudLevel"));
        return merged;
    }
    void applyData(ZDictionary* data) override
    {
        calls.push_back("apply");
        // Stored as a property value so that a test can compare it by content with what was
        // written.
        applied = ZNative::toPropertyValue(data);
    }
    void afterCloudWrite() override { calls.push_back("after write"); }
    void showCloudPopup(int32_t) override { calls.push_back("popup"); }
    // Passes on the real switch and store state and is not recorded, so the expected call lists
    // stay free of queries.
    bool isEnabled() override { return isStorageEnabled(); }
    void storeDeviceData() override { calls.push_back("store device data"); }
    void setNotificationPending() override { calls.push_back("pending"); }
    void cloudStorageChanged() override { calls.push_back("changed"); }

    std::vector<std::string> calls;
    NX3::PropertyValue applied;
    bool noLocalData = false;
};

} // namespace

namespace {

// A phone and a tablet sharing one store file; the process is one device at a time.
class CloudStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((folder / "userdefaults.nxps").string()));
        prefs = (new Preferences())->init();
        accessor = new RecordingAccessor();
        useDevice(phone);
    }

    void TearDown() override
    {
        // The accessor is unregistered before its reference is given up, so no later change can be
        // announced to a released object.
        CloudAccessor::setInstance(nullptr, false);
        accessor->release();
        prefs->release();
        CloudStorage::setStore(nullptr);
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // Swaps the store behind CloudStorage; the data stays in the shared file, and only the
    // identity of the current device changes.
    void useDevice(const std::shared_ptr<CloudKeyValueStore>& device) { CloudStorage::setStore(device); }

    std::filesystem::path folder = freshTestFolder();
    std::string storePath = (folder / "cloud-kvs.nxps").string();
    // Both stores use the same path; the second argument is what tells their device data apart.
    std::shared_ptr<CloudKeyValueStore> phone = std::make_shared<CloudKeyValueStore>(storePath, "PHONE_app");
    std::shared_ptr<CloudKeyValueStore> tablet = std::make_shared<CloudKeyValueStore>(storePath, "TABLET_app");
    Preferences* prefs = nullptr;
    RecordingAccessor* accessor = nullptr;
};

} // namespace

TEST_F(CloudStorageTest, WriteOnOneDeviceReachesTheOtherDevicesAccessorAfterAFrame)
{
    // The accessor is registered while the tablet is current, because the tablet is the device
    // that has to notice the phone's write.
    useDevice(tablet);
    CloudAccessor::setInstance(accessor, true);
    ASSERT_NE(AppleCloudStorage::instance(), nullptr);

    useDevice(phone);
    CloudStorage::writeProgress(progress("level", 9));
    useDevice(tablet);
    // The notice is delivered while the frame event is being posted, so it can be checked right
    // after.
    NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame{});
    EXPECT_EQ(accessor->calls, std::vector<std::string>{"changed"});
    EXPECT_EQ(numberAt(CloudStorage::readProgress(), "level"), 9);

    NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame{});
    EXPECT_EQ(accessor->calls.size(), 1u) << "one change, one notice";

    CloudStorage::writeProgress(progress("level", 10));
    AppleCloudStorage::instance()->poll();
    EXPECT_EQ(accessor->calls.size(), 1u) << "the device's own write is not announced to it";
}

TEST_F(CloudStorageTest, ChangesGoUnheardWithoutARegisteredDelegate)
{
    // Registering and then unregistering leaves a state where polling works but has no one to
    // tell.
    CloudAccessor::setInstance(accessor, false);
    CloudAccessor::setInstance(nullptr, false);
    useDevice(tablet);
    CloudStorage::writeProgress(progress("level", 9));
    useDevice(phone);
    AppleCloudStorage::instance()->poll();
    EXPECT_TRUE(accessor->calls.empty());
    EXPECT_EQ(numberAt(CloudStorage::readProgress(), "level"), 9) << "the data still arrives";
}

TEST_F(CloudStorageTest, WriteDeviceDataKeepsTheOtherDevicesEntries)
{
    useDevice(tablet);
    CloudStorage::writeDeviceData(progress("coins", 20));
    auto watch = std::make_shared<CloudKeyValueStore>(storePath, "WATCH_app");
    useDevice(watch);
    CloudStorage::writeDeviceData(progress("coins", 30));
    useDevice(phone);
    CloudStorage::writeDeviceData(progress("coins", 10));
    // The phone writes twice: 11 must replace its own 10 and not add an entry, which leaves three
    // entries for three devices.
    CloudStorage::writeDeviceData(progress("coins", 11));

    // A fourth identifier reads the shared dictionary directly, bypassing the per-device lookup of
    // readDeviceData().
    const NX3::PropertyValue devices = CloudKeyValueStore(storePath, "OTHER").dictionaryForKey("SUPERPOWERS_PREFS");
    ASSERT_NE(devices.dictionaryValue(), nullptr);
    EXPECT_EQ(devices.dictionaryValue()->size(), 3u);
    EXPECT_EQ(numberAt(CloudStorage::readDeviceData(), "coins"), 11);
    useDevice(tablet);
    EXPECT_EQ(numberAt(CloudStorage::readDeviceData(), "coins"), 20);
    useDevice(watch);
    EXPECT_EQ(numberAt(CloudStorage::readDeviceData(), "coins"), 30);
}

TEST_F(CloudStorageTest, ClearRemovesBothDictionariesForEveryDevice)
{
    CloudStorage::writeProgress(progress("level", 4));
    CloudStorage::writeDeviceData(progress("coins", 1));
    useDevice(tablet);
    // The tablet clears data it did not write; the phone's own entry must be gone too when the
    // phone reads again.
    CloudStorage::clear();
    EXPECT_EQ(CloudStorage::readProgress(), nullptr);
    useDevice(phone);
    EXPECT_EQ(CloudStorage::readProgress(), nullptr);
    EXPECT_EQ(CloudStorage::readDeviceData(), nullptr);
}

TEST_F(CloudStorageTest, CorruptStoreFileIsRecoveredFrom)
{
    writeFileBytes(storePath, "\x01\x02 definitely not a store");
    // A new store object is needed to open the damaged file, since the fixture's phone and tablet
    // were created before the bytes were written.
    auto relaunched = std::make_shared<CloudKeyValueStore>(storePath, "PHONE_app");
    useDevice(relaunched);
    EXPECT_EQ(CloudStorage::readProgress(), nullptr);
    CloudStorage::writeProgress(progress("level", 5));
    useDevice(tablet);
    EXPECT_EQ(numberAt(CloudStorage::readProgress(), "level"), 5);
}

// One run of the procedure with the calls it should make. The value -1 matches what numberAt()
// returns for a missing cloudLevel, while -2 sends the test down the branch for untouched
// progress.
struct SynchronizeCase {
    const char* name;
    bool switchedOn;
    bool cloudHasProgress;
    bool apply;
    std::vector<std::string> calls;
    int64_t writtenCloudLevel; // -1: no merge marker; -2: nothing written
};

TEST_F(CloudStorageTest, SynchronizeMergesWritesAndApplies)
{
    const SynchronizeCase cases[] = {
        {"switched off", false, true, true, {}, -2},
        {"new account", true, false, false, {"collect", "after write"}, -1},
        {"new account, apply", true, false, true, {"collect", "after write", "apply"}, -1},
        {"cloud progress", true, true, false, {"collect", "merge", "after write"}, 8},
        {"cloud progress, apply", true, true, true, {"collect", "merge", "after write", "apply"}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store file of its own, so progress written by one case cannot look like
        // cloud progress to the next.
        auto device = std::make_shared<CloudKeyValueStore>((freshTestFolder() / c.name).string(), "PHONE_app");
        useDevice(device);
        if (c.cloudHasProgress)
            CloudStorage::writeProgress(progress("level", 8));
        prefs->setBooleanForKey(c.switchedOn, CloudAccessor::storageOnKey(), false);
        accessor->calls.clear();
        accessor->applied = {};

        // With the switch on, local data is collected first, merged only if the cloud has
        // progress, written, and applied only on request.
        CloudAccessor::synchronize(accessor, c.apply);
        EXPECT_EQ(accessor->calls, c.calls);
        ZDictionary* written = CloudStorage::readProgress();
        // Switched off means no calls at all, and the level 8 put there above must survive
        // although apply was requested.
        if (c.writtenCloudLevel == -2) {
            EXPECT_EQ(numberAt(written, "level"), 8) << "left alone";
            continue;
        }
        EXPECT_EQ(numberAt(written, "level"), 3);
        // After a merge this is 8, taken from the cloud. For a new account no merge ran, so the
        // key is missing and -1 is expected.
        EXPECT_EQ(numberAt(written, "cloudLevel"), c.writtenCloudLevel);
        if (c.apply) {
            EXPECT_EQ(accessor->applied, ZNative::toPropertyValue(written)) << "what was written is applied";
        }
    }
}

TEST_F(CloudStorageTest, NoProgressToWriteLeavesTheCloudProgressAlone)
{
    CloudStorage::writeProgress(progress("level", 8));
    prefs->setBooleanForKey(true, CloudAccessor::storageOnKey(), false);
    accessor->noLocalData = true;
    CloudAccessor::synchronize(accessor, true);
    // The merge is still asked for, since the cloud has progress, but its null result ends the
    // procedure: no write, no notice after writing and no apply, even though apply was requested.
    EXPECT_EQ(accessor->calls, (std::vector<std::string>{"collect", "merge"}));
    EXPECT_EQ(numberAt(CloudStorage::readProgress(), "level"), 8);
}

TEST_F(CloudStorageTest, RegistrationSwitchesCloudSaveOnOnlyWhenAsked)
{
    CloudAccessor::setInstance(accessor, false);
    EXPECT_TRUE(CloudAccessor::hasInstance());
    EXPECT_EQ(CloudAccessor::getInstance(), accessor);
    EXPECT_FALSE(CloudAccessor::isStorageEnabled());
    // Registering the same accessor again with true turns saving on; the earlier registration with
    // false had left it off.
    CloudAccessor::setInstance(accessor, true);
    EXPECT_TRUE(CloudAccessor::isStorageEnabled());
    EXPECT_FALSE(prefs->hasKey(CloudAccessor::storageOnKey())) << "not written to the user defaults at once";
}

TEST_F(CloudStorageTest, UnavailableStoreIsNeutral)
{
    CloudStorage::setStore(nullptr);
    CloudAccessor::setInstance(accessor, true);
    EXPECT_FALSE(CloudStorage::isAvailable());
    EXPECT_TRUE(CloudAccessor::hasInstance());
    EXPECT_TRUE(prefs->getBooleanForKey(CloudAccessor::storageOnKey(), false)) << "the switch is still set";
    // Being enabled takes both the switch and a store, so it is false here although the switch was
    // just read as true.
    EXPECT_FALSE(CloudAccessor::isStorageEnabled());

    // Without a store, writes and clearing do nothing and reads give null, so callers need not
    // test isAvailable() first.
    CloudStorage::writeProgress(progress("level", 1));
    CloudStorage::writeDeviceData(progress("coins", 1));
    CloudStorage::clear();
    EXPECT_EQ(CloudStorage::readProgress(), nullptr);
    EXPECT_EQ(CloudStorage::readDeviceData(), nullptr);
    CloudAccessor::synchronize(accessor, true);
    EXPECT_TRUE(accessor->calls.empty());
}

TEST_F(CloudStorageTest, RequestAccessAnswersTrueBeforeReturning)
{
    bool answer = false;
    // The callback writes to a local variable by reference, so it has to run before
    // requestAccess() returns; the check below depends on that too.
    accessor->requestAccess([&](bool granted) { answer = granted; });
    EXPECT_TRUE(answer);
}

// Only the switched-off path: the device identifier is made once per process,
// and its own tests want to be the first to ask for it.
TEST(CloudStorage, SettingMakesTheStoreUnavailable)
{
    setenv("NXKIT_CLOUD_STORE", "unavailable", 1);
    EXPECT_EQ(CloudStorage::createDefaultStore(), nullptr);
    // The variable is removed again because the environment is shared by all tests in the process.
    unsetenv("NXKIT_CLOUD_STORE");
}
