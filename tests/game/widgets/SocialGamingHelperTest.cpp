/*
 * Checks how Mok2SocialGamingHelper passes scorer notices on to its listeners and what it stores
 * under PREFS_GAMECENTER_ID. A notice enters through a scorer method of the helper and reaches the
 * registered listeners, which write to a shared log and may run a callback that changes the list
 * or frees a listener while the notice is under way. Preferences are swapped for a map in memory.
 */
#include "game/widgets/Mok2SocialGamingHelper.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Preferences kept in memory: only the strings these tests use.
struct MemoryPreferences : Preferences {
    // The map copies both texts, so neither ZString has to outlive the call.
    void setStringForKey(ZString* value, ZString* key, bool) override
    {
        strings[key->getUtf8String()] = value->getUtf8String();
    }
    ZString* getStringForKey(ZString* key, ZString* defaultValue) override
    {
        auto found = strings.find(key->getUtf8String());
        // A missing key must give back the caller's default; operator[] would add an empty entry
        // and hide it.
        return found == strings.end() ? defaultValue : ZString::createWithStdString(found->second);
    }
    std::map<std::string, std::string> strings;
};

struct SocialGamingHelperListener : ScorerDelegate {
    SocialGamingHelperListener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void scorerSignedIn() override { record("in"); }
    void scorerSignedOut() override { record("out"); }
    void scorerAuthenticated(bool success) override { record(success ? "ok" : "failed"); }
    void scorerFlagChanged(bool flag) override { record(flag ? "flag on" : "flag off"); }
    void record(const std::string& what)
    {
        // The line is logged before the callback runs, so the record of a notice is there whatever
        // the callback removes or frees.
        log->push_back(name + " " + what);
        if (also)
            also();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> also;
};

class SocialGamingHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = Preferences::instance;
        preferences = new MemoryPreferences();
        Preferences::instance = preferences;
    }
    void TearDown() override
    {
        // The old instance goes back before the fake is released, so the global pointer does not
        // refer to a freed object.
        Preferences::instance = saved;
        preferences->release();
        ZAutoreleasePool::drain();
    }
    // A key that was not written also reads as empty here, so a test that expects an empty id must
    // put another value there first.
    std::string storedId() { return preferences->strings["PREFS_GAMECENTER_ID"]; }

    Preferences* saved = nullptr;
    MemoryPreferences* preferences = nullptr;
    Mok2SocialGamingHelper helper;
    std::vector<std::string> log;
};

TEST_F(SocialGamingHelperTest, ListenerAddedTwiceHearsOnceAndOneRemovalDropsIt)
{
    SocialGamingHelperListener a(&log, "a");
    helper.addDelegate(&a);
    helper.addDelegate(&a);
    helper.scorerFlagChanged(true);
    EXPECT_EQ(log, std::vector<std::string>{"a flag on"});
    // Had the second add made a second entry, this removal would leave one behind and the next
    // would return true.
    EXPECT_TRUE(helper.removeDelegate(&a));
    EXPECT_FALSE(helper.removeDelegate(&a));
    helper.scorerSignedOut();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SocialGamingHelperTest, FailedAuthenticationStoresNoIdAfterTellingTheListeners)
{
    preferences->strings["PREFS_GAMECENTER_ID"] = "earlier";
    SocialGamingHelperListener a(&log, "a");
    // Reading the store inside the notice pins the order: the earlier id is still there, and it is
    // replaced only after the listener was told.
    a.also = [&] { log.push_back("stored: " + storedId()); };
    helper.addDelegate(&a);
    helper.scorerAuthenticated(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a failed", "stored: earlier"})) << "listeners hear it first";
    EXPECT_EQ(storedId(), "") << "nobody signed in: the empty id";
    helper.scorerSignedOut();
    EXPECT_EQ(storedId(), "");
}

TEST_F(SocialGamingHelperTest, ListenerRemovedAndFreedDuringANoticeIsNotCalled)
{
    // both pointer orders: the freed listener's turn may come before or after the one that frees it
    for (int round = 0; round < 2; ++round) {
        log.clear();
        // The freeing listener of the round before was destroyed while still registered, so the
        // list must be emptied before the next notice.
        helper.listeners.clear();
        auto first = std::make_unique<SocialGamingHelperListener>(&log, "first");
        auto second = std::make_unique<SocialGamingHelperListener>(&log, "second");
        SocialGamingHelperListener* freer = round == 0 ? first.get() : second.get();
        std::unique_ptr<SocialGamingHelperListener>& victim = round == 0 ? second : first;
        SocialGamingHelperListener* victimPointer = victim.get();
        // The victim is taken off the list while its pointer is still valid, and only then freed.
        // It is a different object from the listener whose callback is running, so that callback
        // stays alive.
        freer->also = [&] {
            helper.removeDelegate(victimPointer);
            victim.reset();
        };
        helper.addDelegate(first.get());
        helper.addDelegate(second.get());
        helper.scorerSignedOut(); // under ASan a call on the freed listener would be reported
        const std::string freerName = freer->name;
        // If the victim's turn came first, it has a line of its own in the log, so only the
        // freeing listener's line is certain.
        EXPECT_NE(std::find(log.begin(), log.end(), freerName + " out"), log.end());
        EXPECT_EQ(victim, nullptr);
        freer->also = nullptr;
    }
}

TEST_F(SocialGamingHelperTest, ListenerThatRemovesItselfMissesTheNextNotice)
{
    SocialGamingHelperListener a(&log, "a");
    a.also = [&] { helper.removeDelegate(&a); };
    helper.addDelegate(&a);
    helper.scorerAuthenticated(true);
    helper.scorerSignedIn();
    EXPECT_EQ(log, std::vector<std::string>{"a ok"});
}

TEST_F(SocialGamingHelperTest, InstalledHelperReplacesTheOldOne)
{
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    Mok2SocialGamingHelper* first = Mok2SocialGamingHelper::instance();
    ASSERT_NE(first, nullptr);
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    // The two addresses are not compared, as a new helper may be given memory that an old one
    // freed.
    EXPECT_NE(Mok2SocialGamingHelper::instance(), nullptr);
    SocialGamingHelper::setInstance(nullptr);
    EXPECT_EQ(SocialGamingHelper::instance(), nullptr);
}

} // namespace
