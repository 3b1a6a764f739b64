/*
 * Checks the pages the game adds to the debug menu: their titles, status lines and buttons, the
 * keys sent by the device buttons, and the crash button. addDebugMenuSections looks the menu up in
 * Services, so the fixture registers one there and also installs a root view that records keys.
 * Tests then find a page by its title and read its labels or call a button's action directly,
 * without presenting it. The crash checks run in child processes, because crashApplication ends
 * the process it is called in.
 */
#include "game/devtools/sections/DebugMenuSections.h"

#include "game/devtools/Menu.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/CrashSignals.h"
#include "nxkit/platform/ios/HockeyAppFrameworkStuff.h"
#include "nxkit/platform/ios/HockeyAppLogger.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/devtools/MenuStage.h"

#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

/// A root view that records the keys it is handed.
class KeyRecordingView : public View {
public:
    bool onKeyDown(int32_t key) override
    {
        keys.push_back(key);
        return true;
    }
    // In order of arrival, so a test can pin which button sent which key.
    std::vector<int32_t> keys;
};

class DebugMenuSectionsTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        services->set<mok::debugmenu::Menu>(menu);
        // Just the two pointers are kept; the HockeyApp test points these entries at strings of
        // its own.
        saved = {buildTable[BT_CRASH_REPORT_LIVE_ID], buildTable[BT_CRASH_REPORT_BETA_ID]};
        // the holder keeps the one count new gives
        root.reset(new KeyRecordingView());
        root->init();
        WidgetHooks::rootView = [this] { return root.get(); };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture and its root view do.
        WidgetHooks::rootView = nullptr;
        buildTable[BT_CRASH_REPORT_LIVE_ID] = saved[0];
        buildTable[BT_CRASH_REPORT_BETA_ID] = saved[1];
        // The services are shared by the whole process and would otherwise keep this test's menu.
        services->set<mok::debugmenu::Menu>(nullptr);
        MenuScreenTest::TearDown();
    }

    // A missing title is reported by name here, and the null is still handed to the caller.
    std::shared_ptr<mok::debugmenu::Section> page(const std::string& title) const
    {
        auto section = menu->getRoot()->findSection(title);
        EXPECT_NE(section, nullptr) << title;
        return section;
    }
    static Lines titlesOf(const mok::debugmenu::Section& section)
    {
        Lines titles;
        for (const auto& sub : section.getSections())
            titles.push_back(sub->getTitle());
        return titles;
    }
    static Lines buttonsOf(const mok::debugmenu::Section& section)
    {
        Lines titles;
        for (const auto& button : section.getButtons())
            titles.push_back(button.title);
        return titles;
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    std::shared_ptr<mok::debugmenu::Menu> menu =
        std::make_shared<mok::debugmenu::Menu>(std::make_unique<StageMenuDelegate>());
    utility::shared<KeyRecordingView> root;
    std::vector<const char*> saved;
};

} // namespace

TEST_F(DebugMenuSectionsTest, WithoutAMenuNothingIsAddedAndTheRootListsAdsHockeyAppDevice)
{
    // The fixture keeps its own reference, so the menu can still be inspected once the services no
    // longer offer it.
    services->set<mok::debugmenu::Menu>(nullptr);
    mok2::addDebugMenuSections(services);
    EXPECT_TRUE(menu->getRoot()->getSections().empty());

    services->set<mok::debugmenu::Menu>(menu);
    mok2::addDebugMenuSections(services);
    EXPECT_EQ(titlesOf(*menu->getRoot()), (Lines{"Ads", "HockeyApp", "Device"}));
    EXPECT_EQ(titlesOf(*page("Ads")), Lines{"Cross-promo Limits"});
}

TEST_F(DebugMenuSectionsTest, AdsListsTheFourSystemsNotReadyWithTheirShowButtons)
{
    mok2::addDebugMenuSections(services);
    const auto ads = page("Ads");
    // Nothing in this fixture sets up an ad system, so the four lines show dashes.
    EXPECT_EQ(ads->readStatusLabels(),
        (Lines{"video: -----", "static: -----", "CP between levels: -----", "CP afterload: -----"}));
    EXPECT_EQ(buttonsOf(*ads), (Lines{"Show 'video'", "Show 'static'", "Show 'CP between levels'",
                                   "Show 'CP afterload'"}));
}

TEST_F(DebugMenuSectionsTest, HockeyAppIsEnabledOnlyWithBothIdentifiers)
{
    mok2::addDebugMenuSections(services);
    const auto hockeyApp = page("HockeyApp");
    struct Case {
        const char* name;
        const char* live;
        const char* beta;
        const char* line;
    };
    const Case cases[] = {
        {"both", "live-id", "beta-id", "enabled: true"},
        {"no debug identifier", "live-id", "", "enabled: false"},
        {"no application identifier", nullptr, "beta-id", "enabled: false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page was built before the table changes, so it has to work out its line on each
        // read. The rows show that an empty string and a null pointer both count as no identifier.
        buildTable[BT_CRASH_REPORT_LIVE_ID] = c.live;
        buildTable[BT_CRASH_REPORT_BETA_ID] = c.beta;
        EXPECT_EQ(hockeyApp->readStatusLabels(), Lines{c.line}) << "read at every refresh";
    }
    EXPECT_EQ(buttonsOf(*hockeyApp), Lines{"Crash Application"});
}

TEST_F(DebugMenuSectionsTest, DeviceButtonsHandTheMenuAndBackKeysToTheRootView)
{
    mok2::addDebugMenuSections(services);
    const auto device = page("Device");
    device->findButton("Press `Menu` Button")->action();
    device->findButton("Press `Back` Button")->action();
    // The menu button was pressed first, so key 1 is Menu and key 0 is Back.
    EXPECT_EQ(root->keys, (std::vector<int32_t>{1, 0}));
}

TEST(DebugMenuSectionsDeathTest, CrashApplicationEndsTheProcessAbnormally)
{
    // In this style the child starts the test program anew instead of going on from a bare fork,
    // which matters in a process that already has threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(mok2::crashApplication(), "");
}

TEST(DebugMenuSectionsCrashTest, TheCrashGlueRecordsCrashApplication)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer cannot start the log writer in a child forked from a threaded process";
#endif
    const ScopedTestHome home;
    // where the glue keeps its log once the crash identifiers are set
    const std::string path = HockeyAppInternal::FrameworkDependantStuff().getLogFilePath();
    ASSERT_FALSE(path.empty());
    // The home is new, so the folder of the log may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // With no older log in place, the text read at the end can come from the child alone.
    std::filesystem::remove(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // the process logger's writer thread stayed in the parent: the child wires a logger of its own, as the glue does
        NX3::HockeyAppLogger logger(NX3::HockeyAppLogger::kDefaultMaxLines);
        logger.setFilePath(path);
        NX3::Host::installCrashSignalHandlers({&logger, &NX3::HockeyAppLogger::crashHandler});
        NX3::log(NX3::LogLevel::Info, "Crash", "before the crash button");
        // The child has to end here; if it went on, it would run the rest of the test as a second
        // copy.
        mok2::crashApplication();
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Ended by a signal, not by an exit code: the crash handler writes its log and still lets the
    // abort take the process down.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGABRT, WTERMSIG(status));
    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(path, text));
    // A line logged just before the crash must not be lost.
    EXPECT_NE(text.find("before the crash button"), std::string::npos);
    // The end mark shows that the log was completed and not cut short.
    EXPECT_NE(text.find(NX3::kHockeyAppEndOfLog), std::string::npos);
}
