/*
 * Runs Preferences against a real store file, so the tests see what reaches the disk as well as
 * what the object remembers. The fixture installs a PropertyStore on the test's own path as the
 * standard store, then makes a Preferences, whose init counts the launch and saves it. A relaunch
 * throws both away and builds them from the file again, so a value found afterwards must have been
 * saved. Values live first in the object's cache; a save copies the whole cache to the store,
 * while hasKey answers from the store alone.
 */
#include "nxkit/core/Preferences.h"

#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using NX3::PropertyStore;
using NX3::PropertyValue;

namespace {

// The tests never release these strings; TearDown drains the autorelease pool. A relaunch does not
// drain it, so a key made before one can still be used after it.
ZString* key(const std::string& text)
{
    return ZString::createWithUtf8(text.c_str());
}

// Each test owns a store file; a relaunch drops the objects and reads the file again.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { launch(); }

    void TearDown() override
    {
        // The object goes first, while the store it works on is still installed. Dropping the
        // standard store afterwards keeps this test's file out of the next test.
        quit();
        PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // The store must be installed before init runs, because init already reads the launch count
    // from the standard store and saves the new one.
    void launch()
    {
        PropertyStore::setStandard(std::make_shared<PropertyStore>(path));
        prefs = (new Preferences())->init();
    }

    void quit()
    {
        // Tests may quit by themselves before TearDown does it again; clearing the pointer below
        // makes the second call do nothing instead of releasing twice.
        if (prefs)
            prefs->release();
        prefs = nullptr;
    }

    void relaunch()
    {
        quit();
        launch();
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* prefs = nullptr;
};

TEST_F(PreferencesTest, EachLaunchIsCountedAndSaved)
{
    EXPECT_EQ(1, prefs->getLaunchesCount());
    EXPECT_TRUE(prefs->hasKey(Preferences::launchesCountKey()));
    EXPECT_EQ(1, PropertyStore(path).get("PREFS_LAUNCHES_COUNT").int64Value());
    relaunch();
    relaunch();
    EXPECT_EQ(3, prefs->getLaunchesCount());
}

// A launch that cannot open the store (here: no descriptor left) plays from
// defaults but never saves them over the player's file.
TEST_F(PreferencesTest, ALaunchThatCannotReadTheStoreKeepsTheSavedProgress)
{
    prefs->setIntForKey(3, key("stars"), true);
    quit();
    // Only open is replaced, so the file is whole and could still be written. What protects it
    // must be the store's own refusal to save after a failed read.
    PropertyStore::ReadCalls noDescriptors = PropertyStore::ReadCalls::system();
    noDescriptors.open = [](const char*, int) {
        errno = EMFILE;
        return -1;
    };
    {
        RecordingLogObserver log;
        PropertyStore::setStandard(std::make_shared<PropertyStore>(path, noDescriptors));
        prefs = (new Preferences())->init();
        EXPECT_EQ(1, prefs->getLaunchesCount());
        EXPECT_EQ(0, prefs->getIntForKey(key("stars"), 0));
        prefs->savePreferences();
        EXPECT_TRUE(log.contains("Not writing " + path));
    }
    relaunch();
    EXPECT_EQ(3, prefs->getIntForKey(key("stars"), 0));
    // The first launch saved 1. The unreadable launch counted only in memory, so this one goes
    // from 1 to 2, not to 3.
    EXPECT_EQ(2, prefs->getLaunchesCount());
}

TEST_F(PreferencesTest, InstancePointsAtTheLiveObject)
{
    EXPECT_EQ(prefs, Preferences::instance);
    quit();
    EXPECT_EQ(nullptr, Preferences::instance);
}

struct TypeCase {
    const char* name;
    void (*set)(Preferences& prefs, ZString* key, bool save);
    // true when the getter gives the value `set` stored rather than its default
    bool (*holdsValue)(Preferences& prefs, ZString* key);
};

// Each stored value differs from the default its getter passes, so a lost value cannot look like a
// kept one. Some also catch a narrower type on the way: 1 << 40 does not fit 32 bits and 1e-300
// becomes zero as a float. Comparing 0.1f with == is fair, since a float widened to double and
// narrowed again is unchanged.
const TypeCase kTypeCases[] = {
    {"int", [](Preferences& p, ZString* k, bool s) { p.setIntForKey(-7, k, s); },
     [](Preferences& p, ZString* k) { return p.getIntForKey(k, 3) == -7; }},
    {"long long", [](Preferences& p, ZString* k, bool s) { p.setLongLongForKey(int64_t{1} << 40, k, s); },
     [](Preferences& p, ZString* k) { return p.getLongLongForKey(k, 3) == int64_t{1} << 40; }},
    {"float", [](Preferences& p, ZString* k, bool s) { p.setFloatForKey(0.1f, k, s); },
     [](Preferences& p, ZString* k) { return p.getFloatForKey(k, 3.0f) == 0.1f; }},
    {"double", [](Preferences& p, ZString* k, bool s) { p.setDoubleForKey(1e-300, k, s); },
     [](Preferences& p, ZString* k) { return p.getDoubleForKey(k, 3.0) == 1e-300; }},
    {"boolean", [](Preferences& p, ZString* k, bool s) { p.setBooleanForKey(true, k, s); },
     [](Preferences& p, ZString* k) { return p.getBooleanForKey(k, false); }},
    {"string", [](Preferences& p, ZString* k, bool s) { p.setStringForKey(key("h\xC3\xA9llo"), k, s); },
     [](Preferences& p, ZString* k) {
         ZString* value = p.getStringForKey(k, key("default"));
         return value && value->getUtf8String() == "h\xC3\xA9llo";
     }},
};

TEST_F(PreferencesTest, ValuesSurviveARelaunchOnlyWhenSaved)
{
    for (const auto& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        ZString* unsaved = key(std::string("PREFS_UNSAVED_") + c.name);
        c.set(*prefs, unsaved, false);
        EXPECT_TRUE(c.holdsValue(*prefs, unsaved));
        EXPECT_FALSE(prefs->hasKey(unsaved));
        relaunch();
        EXPECT_FALSE(c.holdsValue(*prefs, unsaved));

        ZString* saved = key(std::string("PREFS_SAVED_") + c.name);
        // The check after the relaunch cached the getter's default under the unsaved key, and this
        // save writes that too. The names differ, so the saved key is not affected.
        c.set(*prefs, saved, true);
        EXPECT_TRUE(prefs->hasKey(saved));
        relaunch();
        EXPECT_TRUE(c.holdsValue(*prefs, saved));
    }
}

// leaves old bytes where the setters' frames go next
[[gnu::noinline]] void dirtyStack()
{
    // volatile keeps the writes to an array that nobody reads. Staying out of line gives the array
    // a frame of its own, which is given back before the setter runs.
    volatile unsigned char bytes[16384];
    for (auto& byte : bytes)
        byte = 0xA5;
}

TEST_F(PreferencesTest, ANewKeyTakesNoOldBytesIntoItsValue)
{
    for (const auto& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        ZString* fresh = key(std::string("PREFS_FRESH_") + c.name);
        dirtyStack();
        c.set(*prefs, fresh, true);
        EXPECT_TRUE(c.holdsValue(*prefs, fresh));
    }
}

TEST_F(PreferencesTest, SavingSetterWritesEveryCachedEntry)
{
    prefs->setIntForKey(1, key("PREFS_A"), false);
    prefs->setIntForKey(2, key("PREFS_B"), true);
    relaunch();
    EXPECT_EQ(1, prefs->getIntForKey(key("PREFS_A"), 0));
    EXPECT_EQ(2, prefs->getIntForKey(key("PREFS_B"), 0));
}

TEST_F(PreferencesTest, ReadingAnAbsentKeyCachesTheDefaultForTheNextSave)
{
    EXPECT_EQ(5, prefs->getIntForKey(key("PREFS_ABSENT"), 5));
    EXPECT_FALSE(prefs->hasKey(key("PREFS_ABSENT")));
    // the default is now the value, whatever later getters pass
    EXPECT_EQ(5, prefs->getIntForKey(key("PREFS_ABSENT"), 9));
    prefs->savePreferences();
    EXPECT_TRUE(prefs->hasKey(key("PREFS_ABSENT")));
    relaunch();
    EXPECT_EQ(5, prefs->getIntForKey(key("PREFS_ABSENT"), 9));
}

TEST_F(PreferencesTest, AnIntStoredPastThe32BitRangeReadsAsTheNearestEnd)
{
    struct Case {
        int64_t stored;
        int32_t read;
    };
    const Case cases[] = {
        {INT64_MAX, INT32_MAX},
        {int64_t{1} << 32, INT32_MAX}, // wrapping would read 0
        {INT64_MIN, INT32_MIN},
        {-(int64_t{1} << 32) - 1, INT32_MIN}, // wrapping would read -1
        {-7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A live object would go on answering from its cache, so it goes before the store is
        // changed under it. quit leaves the standard store in place, and the launch below reads
        // the new number from the file.
        quit();
        PropertyStore::standard()->set("PREFS_WIDE", PropertyValue(c.stored));
        ASSERT_TRUE(PropertyStore::standard()->synchronize());
        launch();
        EXPECT_EQ(c.read, prefs->getIntForKey(key("PREFS_WIDE"), 0));
    }
}

TEST_F(PreferencesTest, AbsentStringGivesACopyOfTheDefaultOrNull)
{
    ZString* fallback = key("fallback");
    ZString* value = prefs->getStringForKey(key("PREFS_TEXT"), fallback);
    ASSERT_NE(nullptr, value);
    // The cache holds its own copy, not the caller's object; the second read, given no default,
    // returns that same copy.
    EXPECT_NE(fallback, value);
    EXPECT_TRUE(value->isEqualToString(fallback));
    EXPECT_EQ(value, prefs->getStringForKey(key("PREFS_TEXT"), nullptr));

    EXPECT_EQ(nullptr, prefs->getStringForKey(key("PREFS_NOTHING"), nullptr));
    prefs->savePreferences();
    EXPECT_FALSE(prefs->hasKey(key("PREFS_NOTHING")));
}

TEST_F(PreferencesTest, StoringTheHeldStringAgainKeepsItAlive)
{
    prefs->setStringForKey(key("kept"), key("PREFS_TEXT"), false);
    ZAutoreleasePool::drain();
    ZString* held = prefs->getStringForKey(key("PREFS_TEXT"), nullptr);
    // After the drain the cache's own reference is what keeps the string alive. A setter that let
    // go of the old value before taking the new one would free the very string it was given.
    prefs->setStringForKey(held, key("PREFS_TEXT"), false);
    ZAutoreleasePool::drain();
    EXPECT_EQ("kept", prefs->getStringForKey(key("PREFS_TEXT"), nullptr)->getUtf8String());
}

TEST_F(PreferencesTest, RemoveKeyReachesTheStoreEvenWhenNeverCached)
{
    prefs->setIntForKey(4, key("PREFS_GONE"), true);
    relaunch();
    prefs->removeKey(key("PREFS_GONE"), true);
    EXPECT_FALSE(prefs->hasKey(key("PREFS_GONE")));
    relaunch();
    EXPECT_EQ(0, prefs->getIntForKey(key("PREFS_GONE"), 0));
}

TEST_F(PreferencesTest, ClearWipesEveryKeyOfTheStoreIncludingOtherStores)
{
    prefs->setIntForKey(4, key("PREFS_MINE"), true);
    const std::shared_ptr<PropertyStore> store = PropertyStore::standard();
    // Plays another user of the same file: clear empties the whole store, not just the keys that
    // Preferences wrote.
    store->set("com.nxkit.app", PropertyValue(PropertyValue::Dictionary{{"a", PropertyValue("b")}}));
    store->synchronize();
    prefs->clear(true);
    EXPECT_FALSE(prefs->hasKey(key("PREFS_MINE")));
    EXPECT_FALSE(prefs->hasKey(key("PREFS_LAUNCHES_COUNT")));
    EXPECT_FALSE(store->has("com.nxkit.app"));
    EXPECT_EQ(0, prefs->getIntForKey(key("PREFS_MINE"), 0));
    quit();
    EXPECT_FALSE(PropertyStore(path).has("com.nxkit.app"));
}

TEST_F(PreferencesTest, KeysWithCollidingHashesKeepTheirOwnValues)
{
    ZString* a = key("PREFS_KEY_539599");
    ZString* b = key("PREFS_KEY_722382");
    // Stops the test if the two names no longer hash alike, as the rest would then pass without
    // meeting a collision.
    ASSERT_EQ(a->hash(), b->hash());
    prefs->setIntForKey(1, a, false);
    prefs->setIntForKey(2, b, true);
    EXPECT_EQ(1, prefs->getIntForKey(a, 0));
    EXPECT_EQ(2, prefs->getIntForKey(b, 0));
    // Removal has to match the key text too; going by the hash alone could take the other key's
    // entry.
    prefs->removeKey(a, true);
    EXPECT_EQ(2, prefs->getIntForKey(b, 0));
    relaunch();
    EXPECT_EQ(0, prefs->getIntForKey(a, 0));
    EXPECT_EQ(2, prefs->getIntForKey(b, 0));
}

TEST_F(PreferencesTest, KeyUsedWithTwoTypesIsLoggedAndNeverReinterpreted)
{
    RecordingLogObserver log;
    prefs->setIntForKey(7, key("PREFS_MIXED"), false);
    EXPECT_EQ(nullptr, prefs->getStringForKey(key("PREFS_MIXED"), nullptr));
    EXPECT_TRUE(log.contains("Key [PREFS_MIXED] is used with two value types."));
    prefs->setStringForKey(key("now text"), key("PREFS_MIXED"), true);
    EXPECT_EQ("now text", prefs->getStringForKey(key("PREFS_MIXED"), nullptr)->getUtf8String());
    EXPECT_EQ(5, prefs->getIntForKey(key("PREFS_MIXED"), 5));
}

TEST_F(PreferencesTest, NullKeysAndValuesAreLoggedAndIgnored)
{
    RecordingLogObserver log;
    prefs->setIntForKey(1, nullptr, true);
    EXPECT_EQ(6, prefs->getIntForKey(nullptr, 6));
    EXPECT_FALSE(prefs->hasKey(nullptr));
    prefs->setStringForKey(nullptr, key("PREFS_TEXT"), true);
    EXPECT_EQ(nullptr, prefs->getStringForKey(key("PREFS_TEXT"), nullptr));
    EXPECT_TRUE(log.contains("null key"));
    EXPECT_TRUE(log.contains("Null string for key [PREFS_TEXT]"));
}

// Counts the setter calls the base class makes through the virtual table.
class CountingPreferences : public Preferences {
public:
    void setIntForKey(int32_t value, ZString* key, bool save) override
    {
        ++intSets;
        Preferences::setIntForKey(value, key, save);
    }
    int intSets = 0;
};

TEST_F(PreferencesTest, InternalCallsGoThroughTheSubclass)
{
    // Two live objects would share the one static instance pointer, so the fixture's object goes
    // first. TearDown then finds prefs null, and the counting object is released by hand.
    quit();
    CountingPreferences* counting = new CountingPreferences();
    counting->init();
    // init: the getter's miss caches through the setter, then the launch is counted
    EXPECT_EQ(2, counting->intSets);
    counting->getIntForKey(key("PREFS_NEW"), 1);
    EXPECT_EQ(3, counting->intSets);
    counting->release();
}

TEST_F(PreferencesTest, ThreadsShareOneObject)
{
    const int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            ZString* own = key("PREFS_THREAD_" + std::to_string(t));
            for (int i = 1; i <= 100; ++i) {
                // Saves on passes 25, 50, 75 and 100, so the last value of each thread is on disk
                // while saves from several threads can overlap.
                prefs->setIntForKey(i, own, i % 25 == 0);
                prefs->getIntForKey(key("PREFS_SHARED"), t);
                prefs->hasKey(own);
            }
            ZAutoreleasePool::drain();
        });
    }
    // All threads must be done before the relaunch, which releases the object they use.
    for (std::thread& thread : threads)
        thread.join();
    relaunch();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(100, prefs->getIntForKey(key("PREFS_THREAD_" + std::to_string(t)), 0));
}

} // namespace
