/*
 * Runs the extra-levels events, their manager and their cloud chunks against preferences and the
 * shared ServerConfigManager. A test feeds XML sections through configure(), then reads the values
 * back from an event's configuration or asks a Manager which event is current. Completed levels
 * and event flags live in the preferences, so separate event objects for the same pack see the
 * same progress. Configurations join the manager through two static hooks, which have to be set
 * before the first configuration is made and cleared after the last one has gone.
 */
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/CloudDataChunk.h"
#include "game/online/CloudValues.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mok2::extralevels {
namespace {

/// An event still in its season, on a pack of its own.
class LiveEvent : public IEvent {
public:
    LiveEvent(std::string name, int32_t pack)
        : name(std::move(name))
        , pack(pack)
    {
    }
    std::string getName() const override { return name; }
    // The element name the tests use in their XML: "winter" reads its settings from winter_event.
    std::string getConfigNodeName() const override { return name + "_event"; }
    std::string getId() const override { return name; }
    int32_t getPackId() const override { return pack; }
    std::string getPrefsName() const override { return name; }
    // Lets a test event become current; the events of a default Manager are expired, so no
    // configuration could bring them that far.
    bool isExpired() const override { return false; }

private:
    std::string name;
    int32_t pack;
};

/// Warnings of the log, as text.
class WarningLog : public NX3::ILogMessagesObserver {
public:
    // Messages count from construction on, so the observer has to exist before the configure()
    // call whose warnings a test checks.
    WarningLog() { NX3::Log::instance().addObserver(this); }
    ~WarningLog() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel level, const std::string& tag, const std::string& message) override
    {
        // Warnings with other tags are left out, so unrelated log output can't change the expected
        // line counts.
        if (level == NX3::LogLevel::Warning && tag == "ServerConfig")
            lines.push_back(message);
    }
    std::vector<std::string> lines;
};

/// Events whose configurations register with the configuration manager, over fresh preferences.
class ExtraLevelsTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        Configuration::addSection = [](ServerConfigManagerDelegate* s) { ServerConfigManager::instance()->addDelegate(s); };
        Configuration::removeSection = [](ServerConfigManagerDelegate* s) {
            ServerConfigManager::instance()->removeDelegate(s);
        };
    }

    void TearDown() override
    {
        // The registered manager is released and the empty document applied while both hooks are
        // still set, so configurations that go away at this point can still unregister through
        // removeSection.
        NX3::Services::instance()->set<Manager>(nullptr);
        configure("");
        Configuration::addSection = nullptr;
        Configuration::removeSection = nullptr;
        ShellPreferencesTest::TearDown();
    }

    // Replaces the whole document: a section missing from nodes is gone afterwards, and an empty
    // string leaves no event section at all.
    static void configure(const std::string& nodes)
    {
        const std::string text = "<response><parameters>" + nodes + "</parameters></response>";
        ServerConfigManager::instance()->applyConfig(
            ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())), false);
    }

    static void completeLevels(int32_t pack, int32_t count)
    {
        // Marks levels 0 to count - 1 and clears none, so completeLevels(0, 2) followed by
        // completeLevels(0, 3) gives three completed levels, not five.
        for (int32_t level = 0; level < count; ++level)
            setLevelCompleted(pack, level, true);
    }
};

// Both sections are enabled with a threshold of 0, which leaves expiry as the reason for having no
// current event. The isEnabled() check guards against the test passing merely because the document
// wasn't read.
TEST_F(ExtraLevelsTest, TheRegisteredEventsAreExpiredWhateverTheConfiguration)
{
    Manager manager;
    configure(R"(<back_to_school_event enabled="true" min_completed_levels="0"/>
        <gubbo_birthday_event enabled="true" min_completed_levels="0"/>)");
    EXPECT_TRUE(manager.getEvents()[0]->getConfiguration().isEnabled()) << "the section is read";
    EXPECT_EQ(manager.getCurrentEvent(), nullptr);
    EXPECT_FALSE(manager.hasCurrentEvent());
    EXPECT_FALSE(manager.shouldAnimateMapButton());
    EXPECT_FALSE(manager.shouldShowMapButtonTutorial());
    EXPECT_TRUE(manager.hasEvent(51));
    EXPECT_TRUE(manager.hasEvent(50));
    EXPECT_FALSE(manager.hasEvent(1));
}

// The section's numbers go through the configuration's ranged reader: each one past its range is clamped, one line each.
TEST_F(ExtraLevelsTest, NumbersOutsideTheirRangesAreClamped)
{
    struct Case {
        const char* attributes;
        int32_t minCompletedLevels;
        int32_t coins;
        size_t lines;
    };
    // An attribute that is absent takes its default without a warning: the last row has no coins
    // and expects 1000 with one line, for the other attribute. Its 99999999999 doesn't fit an
    // int32_t and still has to end at the upper bound, not at a wrapped value.
    const Case cases[] = {
        {"min_completed_levels=\"7\" coins=\"40\"", 7, 40, 0},
        {"min_completed_levels=\"-1\" coins=\"-2147483648\"", 0, 0, 2},
        {"min_completed_levels=\"100001\" coins=\"1000001\"", 100000, 1000000, 2},
        {"min_completed_levels=\"99999999999\"", 100000, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto event = std::make_shared<LiveEvent>("winter", 70);
        Manager manager({event});
        // Lives to the end of the row, so a warning is counted whether it is logged during
        // configure() or when the configuration is first used below. A range warning logged at
        // both moments would fail the count.
        WarningLog warnings;
        configure(std::string("<winter_event enabled=\"true\" ") + c.attributes + "/>");
        EXPECT_EQ(event->getConfiguration().getMinCompletedLevels(), c.minCompletedLevels);
        EXPECT_EQ(event->getConfiguration().getCoins(), c.coins);
        EXPECT_EQ(warnings.lines.size(), c.lines);
    }
}

TEST_F(ExtraLevelsTest, ALiveEventBecomesCurrentAtItsLevelCount)
{
    auto first = std::make_shared<LiveEvent>("spring", 60);
    auto second = std::make_shared<LiveEvent>("autumn", 61);
    Manager manager({first, second});
    WarningLog warnings;
    // The autumn section leaves out min_completed_levels and so falls back to 3, the same
    // threshold that spring states.
    configure(R"(<spring_event enabled="true" min_completed_levels="3"/>
        <autumn_event enabled="true" coins="-5"/>)");
    // a configuration is made, and so reads the document in force, on first use
    EXPECT_EQ(second->getConfiguration().getMinCompletedLevels(), 3);
    EXPECT_EQ(second->getConfiguration().getCoins(), 0);
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{"autumn_event: coins=\"-5\" lies outside 0 to 1000000; 0 is used"}));
    // Two completed levels in pack 0 are one short for both events. The third makes both eligible
    // at once, and the one listed first in the manager wins.
    completeLevels(0, 2);
    EXPECT_EQ(manager.getCurrentEvent(), nullptr);
    completeLevels(0, 3);
    EXPECT_EQ(manager.getCurrentEvent(), first.get());
    EXPECT_TRUE(manager.shouldAnimateMapButton());
    EXPECT_TRUE(manager.shouldShowMapButtonTutorial());

    // Written straight to the preferences: the manager has to notice the flag on its next query,
    // without being told.
    writePrefsBool(ZString::createWithStdString(first->flagKey("COMPLETED")), true);
    EXPECT_EQ(manager.getCurrentEvent(), second.get()) << "a completed event is skipped";
    // Spring loses its section here. Autumn stays current on the default threshold of 3, which the
    // three levels of pack 0 still meet.
    configure(R"(<autumn_event enabled="true" tutorial="false"/>)");
    EXPECT_EQ(manager.getCurrentEvent(), second.get());
    EXPECT_FALSE(second->shouldShowPlayButtonTutorial()) << "no tutorial while the configuration says so";
    configure("");
    EXPECT_EQ(manager.getCurrentEvent(), nullptr) << "without the sections no event is enabled";
}

TEST_F(ExtraLevelsTest, TheProgressSeesTheEventsOfTheRegisteredManagerOnly)
{
    const auto managerOf = [](const char* name, int32_t pack) {
        return std::make_shared<Manager>(std::vector<std::shared_ptr<IEvent>>{std::make_shared<LiveEvent>(name, pack)});
    };
    setCurrentPack(60);
    const auto unregistered = managerOf("spring", 60);
    EXPECT_FALSE(isCurrentPackExtraLevels()) << "made, not registered";
    NX3::Services::instance()->set<Manager>(unregistered);
    EXPECT_TRUE(isCurrentPackExtraLevels());
    // Pack 60, level index 2 gives 60000 + 2 + 1001 = 61003; without a registered manager that
    // knows the pack this formula would not be expected.
    EXPECT_EQ(getLevelNumber({60, 2}), 60 * 1000 + 2 + 1001);
    // a replaced manager: the progress follows the one registered now
    NX3::Services::instance()->set<Manager>(managerOf("autumn", 61));
    // The current pack is still 60 and the local pointer keeps the spring manager alive, so the
    // answer changes because of the registry, not because that manager was destroyed.
    EXPECT_FALSE(isCurrentPackExtraLevels());
    EXPECT_EQ(getLevelNumber({61, 0}), 61 * 1000 + 1001);
}

TEST_F(ExtraLevelsTest, CountsAndTheNextLevel)
{
    school::Event school;
    // Levels are zero-based: completing 0 to 6 makes index 7 the next one. With all 15 done there
    // is no index 15 to offer, so the search returns to 0.
    completeLevels(51, 7);
    EXPECT_EQ(school.countCompletedLevels(), 7);
    EXPECT_EQ(school.getNextLevel().level, 7);
    EXPECT_EQ(school.getNextLevel().pack, 51);
    completeLevels(51, 15);
    EXPECT_EQ(school.countCompletedLevels(), 15);
    EXPECT_EQ(school.getNextLevel().level, 0) << "all completed: the first again";
}

TEST_F(ExtraLevelsTest, CloudStatusWordsMergeFieldByField)
{
    school::Event school;
    IEventCloudDataChunk chunk(school);
    const std::string key = IEventCloudDataChunk::levelKey(51, 4);
    EXPECT_EQ(key, "EXTRA_LEVEL_STATUS__51_4");
    ZDictionary* local = ZDictionary::create();
    ZDictionary* cloud = ZDictionary::create();
    // The words are merged per field, not as whole numbers. A maximum would give 0x103 and a
    // bitwise or 0x1A3; the expected 0x123 has the cloud's low digit 3 and high digit 1, while A
    // and 0 in the middle digit come out as 2.
    CloudValues::setInt(local, key, 0x0A2);
    CloudValues::setInt(cloud, key, 0x103);
    CloudValues::setInt(cloud, school.flagKey("MAP_BUTTON_SHOWN"), 1);
    ZDictionary* merged = chunk.merge(local, cloud);
    EXPECT_EQ(CloudValues::readInt(merged, key), 0x123);
    EXPECT_EQ(CloudValues::readInt(merged, school.flagKey("MAP_BUTTON_SHOWN")), 1);
    EXPECT_EQ(CloudValues::readInt(merged, school.flagKey("COMPLETED")), 0);
    // The inputs hold two different keys, yet the result has 19: four event flags and 15 level
    // words, with absent ones written as 0.
    EXPECT_EQ(merged->count(), 4 + 15);
}

TEST_F(ExtraLevelsTest, ApplyResetsTheEventsThenWritesWhatTheDictionaryHolds)
{
    NX3::Services::instance()->set<Manager>(std::make_shared<Manager>());
    CloudDataChunk chunk;
    // These two events are not the registered manager's own objects. They show the chunk's writes
    // because both sides use the same preference keys.
    school::Event school;
    birthday::Event birthday;
    completeLevels(50, 3);
    writePrefsBool(ZString::createWithStdString(birthday.flagKey("COMPLETED")), true);

    ZDictionary* all = ZDictionary::create();
    CloudValues::setInt(all, school.flagKey("COMPLETED"), 1);
    // Levels 0 and 1 get the word 2, which counts as completed, and the other 13 get 0. No key of
    // pack 50 is present, so its three levels completed above have to disappear through the reset.
    for (int32_t level = 0; level < 15; ++level)
        CloudValues::setInt(all, IEventCloudDataChunk::levelKey(51, level), level < 2 ? 2 : 0);
    chunk.apply(all);
    EXPECT_TRUE(school.isCompleted());
    EXPECT_EQ(school.countCompletedLevels(), 2);
    EXPECT_FALSE(birthday.isCompleted()) << "keys the dictionary lacks stay reset";
    EXPECT_EQ(birthday.countCompletedLevels(), 0);
    EXPECT_EQ(chunk.collect()->count(), 2 * (4 + 15));

    // An empty dictionary is not a no-op here: the reset still runs and nothing is written back
    // afterwards.
    chunk.apply(ZDictionary::create());
    EXPECT_FALSE(school.isCompleted());
    EXPECT_EQ(school.countCompletedLevels(), 0);
}

} // namespace
} // namespace mok2::extralevels
