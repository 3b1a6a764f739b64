/*
 * Exercises a typed key-value storage that works in memory and writes to the standard property
 * store on save, as one dictionary under the bundle identifier. A restart is imitated by replacing
 * both the store and the storage while keeping the file path, so only what reached the file
 * survives. Tables pair each setter with the getter of the same index. The remaining tests cover
 * clearing, visiting all values, and stored entries of the wrong shape.
 */
#include "nxkit/core/IosPreferences.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using NX3::IKeyValueStorage;
using NX3::IosPreferences;
using NX3::PropertyStore;
using NX3::PropertyValue;

namespace {

class IosPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { relaunch(); }
    void TearDown() override
    {
        // The storage goes before the store it works with, and the global store is reset so that
        // the next test does not inherit it.
        storage.reset();
        PropertyStore::setStandard(nullptr);
    }

    // a new process: a new store reading the file, and a new storage loading from it
    void relaunch()
    {
        // The order matters: the old storage goes first, then the new store is installed, and only
        // then is a storage built that loads from it. Changes that were not saved are lost here.
        storage.reset();
        PropertyStore::setStandard(std::make_shared<PropertyStore>(path));
        storage = std::make_unique<IosPreferences>();
    }

    void storeRaw(const std::string& key, PropertyValue entry)
    {
        const std::shared_ptr<PropertyStore> store = PropertyStore::standard();
        // Bypasses the setters, so entries can be stored that no setter would write. It replaces
        // the whole dictionary, leaving this key as the only one.
        store->set(NX3::getBundleIdentifier(), PropertyValue(PropertyValue::Dictionary{{key, std::move(entry)}}));
        // The relaunch opens a new store from the file, so the entry has to be written out first.
        store->synchronize();
        relaunch();
    }

    // Set once per test and unchanged by relaunch(), which is how the second launch finds the data
    // of the first.
    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    std::unique_ptr<IosPreferences> storage;
};

// One setter per row; the getter of the same index is the only one that finds the value.
struct TypedCase {
    const char* name;
    void (*set)(IKeyValueStorage& s, const std::string& key);
};

// Several values would not survive the wrong type: 2 to the power of 40 does not fit in 32 bits,
// 0.1f differs from the double 0.1, and 1e-300 becomes zero as a float.
const TypedCase kTypedCases[] = {
    {"int", [](IKeyValueStorage& s, const std::string& k) { s.setInt(k, 7); }},
    {"int64", [](IKeyValueStorage& s, const std::string& k) { s.setInt64(k, int64_t{1} << 40); }},
    {"float", [](IKeyValueStorage& s, const std::string& k) { s.setFloat(k, 0.1f); }},
    {"double", [](IKeyValueStorage& s, const std::string& k) { s.setDouble(k, 1e-300); }},
    {"bool", [](IKeyValueStorage& s, const std::string& k) { s.setBool(k, true); }},
    {"string", [](IKeyValueStorage& s, const std::string& k) { s.setString(k, "text"); }},
};

// true for each getter that returns the value of its own setter row instead of its default
std::vector<bool> gettersThatFindIt(IKeyValueStorage& s, const std::string& k)
{
    // The order must match kTypedCases, since tests compare by index. The defaults all differ from
    // the values set there, so a default can't pass for a hit.
    return {
        s.getInt(k, -1) == 7,
        s.getInt64(k, -1) == int64_t{1} << 40,
        s.getFloat(k, -1.0f) == 0.1f,
        s.getDouble(k, -1.0) == 1e-300,
        s.getBool(k, false),
        s.getString(k, "default") == "text",
    };
}

TEST_F(IosPreferencesTest, FreshInstallationHoldsNothing)
{
    EXPECT_TRUE(storage->getKeys().empty());
    EXPECT_FALSE(storage->contains("a"));
    EXPECT_EQ(std::vector<bool>(6, false), gettersThatFindIt(*storage, "a"));
}

TEST_F(IosPreferencesTest, EachGetterReadsOnlyItsOwnType)
{
    for (size_t row = 0; row < std::size(kTypedCases); ++row) {
        SCOPED_TRACE(kTypedCases[row].name);
        // the key held another type before: the setter replaces it
        storage->setString("a", "before");
        // The key now goes from string to int and then to the type of the row. The 0 differs from
        // the 7 of the int row, so a leftover cannot pass as its result.
        storage->setInt("a", 0);
        kTypedCases[row].set(*storage, "a");
        std::vector<bool> expected(6, false);
        expected[row] = true;
        EXPECT_EQ(expected, gettersThatFindIt(*storage, "a"));
        EXPECT_TRUE(storage->contains("a"));
        // Changing the type leaves a single entry, not one for each type the key has had.
        EXPECT_EQ(std::vector<std::string>{"a"}, storage->getKeys());
    }
}

TEST_F(IosPreferencesTest, ValuesSurviveARestartOnlyWhenSaved)
{
    for (const auto& c : kTypedCases)
        c.set(*storage, std::string("unsaved ") + c.name);
    // Nothing was saved, so the new storage must start empty. This also shows that destroying a
    // storage does not save it.
    relaunch();
    EXPECT_TRUE(storage->getKeys().empty());

    for (size_t row = 0; row < std::size(kTypedCases); ++row)
        kTypedCases[row].set(*storage, kTypedCases[row].name);
    storage->save();
    // Comes after the save and changes memory only, so "int" is found again after the relaunch.
    storage->remove("int");
    relaunch();
    for (size_t row = 0; row < std::size(kTypedCases); ++row) {
        SCOPED_TRACE(kTypedCases[row].name);
        std::vector<bool> expected(6, false);
        expected[row] = true;
        EXPECT_EQ(expected, gettersThatFindIt(*storage, kTypedCases[row].name));
    }
}

TEST_F(IosPreferencesTest, ClearThenSaveLeavesAnEmptyDictionary)
{
    storage->setInt("a", 1);
    storage->save();
    storage->clear();
    EXPECT_FALSE(storage->contains("a"));
    storage->save();
    // A second store opened on the same path reads the file itself, not the state of the running
    // store.
    const PropertyValue stored = PropertyStore(path).get(NX3::getBundleIdentifier());
    // The key is still present and holds an empty dictionary, unlike the next test, where the key
    // is gone from the file.
    ASSERT_NE(nullptr, stored.dictionaryValue());
    EXPECT_TRUE(stored.dictionaryValue()->empty());
}

TEST_F(IosPreferencesTest, FirstGenerationClearIsUndoneByTheNextSave)
{
    storage->setInt64("sessionwatcher.sessioncounter", 4);
    storage->save();
    Preferences* prefs = (new Preferences())->init();
    // Removes the entry from the file but does not reach the values that the separate storage
    // object holds in memory.
    prefs->clear(true);
    prefs->release();
    ZAutoreleasePool::drain();
    EXPECT_FALSE(PropertyStore(path).has(NX3::getBundleIdentifier()));
    // still in memory here, so the next save writes it back
    storage->save();
    relaunch();
    // Finding the 4 after a relaunch proves that the save wrote it back to the file.
    EXPECT_EQ(4, storage->getInt64("sessionwatcher.sessioncounter", 0));
}

// Writes each visit as one line.
class RecordingVisitor : public IKeyValueStorage::Visitor {
public:
    void visitInt(const std::string& k, int32_t v) override { seen.push_back("int " + k + "=" + std::to_string(v)); }
    void visitInt64(const std::string& k, int64_t v) override
    {
        seen.push_back("int64 " + k + "=" + std::to_string(v));
    }
    // std::to_string prints six decimals, so 0.5 is recorded as "0.500000".
    void visitFloat(const std::string& k, float v) override { seen.push_back("float " + k + "=" + std::to_string(v)); }
    void visitDouble(const std::string& k, double v) override
    {
        seen.push_back("double " + k + "=" + std::to_string(v));
    }
    // The bool is promoted to int for std::to_string and is recorded as 1 or 0.
    void visitBool(const std::string& k, bool v) override { seen.push_back("bool " + k + "=" + std::to_string(v)); }
    void visitString(const std::string& k, const std::string& v) override { seen.push_back("string " + k + "=" + v); }
    std::vector<std::string> seen;
};

TEST_F(IosPreferencesTest, VisitCallsTheVisitorOncePerValue)
{
    // The keys are added in alphabetical order, so insertion order and sorted order give the same
    // expected list.
    storage->setString("a", "x");
    storage->setBool("b", true);
    storage->setInt("c", 3);
    storage->setInt64("d", -4);
    storage->setFloat("e", 0.5f);
    storage->setDouble("f", 0.25);
    RecordingVisitor visitor;
    storage->visit(visitor);
    EXPECT_EQ((std::vector<std::string>{"string a=x", "bool b=1", "int c=3", "int64 d=-4", "float e=0.500000",
                                        "double f=0.250000"}),
              visitor.seen);
}

struct UnreadableCase {
    const char* name;
    PropertyValue entry;
    // The complete log line, with level and tag, as the observer formats it.
    std::string message;
};

TEST_F(IosPreferencesTest, VisitLogsEntriesItCannotReadAndGoesOn)
{
    // A number is stored as an array of value and type tag, so {1, 9} fails on its tag 9. A bare
    // double or an array of one element does not have that shape and is reported by its value
    // type.
    const UnreadableCase cases[] = {
        {"unknown tag", PropertyValue(PropertyValue::Array{PropertyValue(int64_t{1}), PropertyValue(int64_t{9})}),
         "[E] Preferences | Unknown number type [9] for key [k]"},
        {"bare number", PropertyValue(2.5), "[E] Preferences | Unknown value type [double] for key [k]"},
        {"short array", PropertyValue(PropertyValue::Array{PropertyValue(int64_t{1})}),
         "[E] Preferences | Unknown value type [array] for key [k]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Relaunches the storage, so it must come before the string below is added, which would be
        // lost otherwise, and before the observer starts to listen.
        storeRaw("k", c.entry);
        storage->setString("later", "still visited");
        RecordingLogObserver log;
        RecordingVisitor visitor;
        storage->visit(visitor);
        EXPECT_EQ(std::vector<std::string>{c.message}, log.lines());
        // The unreadable entry produces no visit, and the value beside it is still reported.
        EXPECT_EQ(std::vector<std::string>{"string later=still visited"}, visitor.seen);
        // A typed getter treats such an entry as absent and returns the default.
        EXPECT_EQ(5, storage->getInt("k", 5));
    }
}

TEST_F(IosPreferencesTest, StoredValueThatIsNotADictionaryGivesAnEmptyStorage)
{
    PropertyStore::standard()->set(NX3::getBundleIdentifier(), PropertyValue("garbage"));
    PropertyStore::standard()->synchronize();
    // Installed before the relaunch because the message comes while the new storage loads.
    RecordingLogObserver log;
    relaunch();
    EXPECT_TRUE(storage->getKeys().empty());
    EXPECT_TRUE(log.contains("not a dictionary"));
}

} // namespace
