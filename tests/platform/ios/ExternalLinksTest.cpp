#include "nxkit/platform/ios/ExternalLinks.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/platform/ios/NamedPasteboard.h"
#include "nxkit/platform/ios/RateDialog.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/FakeAlerts.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct RewriteCase {
    const char* name;
    const char* link;
    std::set<std::string> installed;
    const char* result;
};

TEST(ExternalLinks, SocialLinksAreRewrittenOnlyForInstalledApplications)
{
    const RewriteCase cases[] = {
        {"profile, application installed", "https://www.facebook.com/candyfan", {"fb://profile/"}, "fb://profile/candyfan"},
        {"profile, not installed", "https://www.facebook.com/candyfan", {}, "https://www.facebook.com/candyfan"},
        {"microblog", "https://twitter.com/candyfan", {"twitter://"}, "twitter://user?screen_name=candyfan"},
        {"video service, not installed", "https://www.youtube.com/user/candy", {"fb://profile/"}, "https://www.youtube.com/user/candy"},
        {"video service", "https://www.youtube.com/user/candy", {"youtube://"}, "youtube://user/candy"},
        {"domain without its slash", "https://facebook.com", {"fb://profile/"}, "https://facebook.com"},
        {"other site", "https://example.org/facebook", {"fb://profile/", "twitter://", "youtube://"}, "https://example.org/facebook"},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto installed = [&c](const std::string& scheme) { return c.installed.count(scheme) > 0; };
        EXPECT_EQ(c.result, ZNative::rewriteSocialLink(c.link, ZNative::LinkSettings(), installed));
    }
}

struct OpenCase {
    const char* name;
    const char* link;
    bool answer;
    std::vector<std::string> opened;
    const char* logged;
};

TEST(ExternalLinks, OnlyWebLinksLeaveTheGame)
{
    const OpenCase cases[] = {
        {"https", "https://example.org/page?a=1", true, {"https://example.org/page?a=1"}, nullptr},
        {"http upper case", "HTTP://example.org", true, {"HTTP://example.org"}, nullptr},
        {"application store page", "lk:app:123456789", true, {}, "No store page on this platform for item 123456789"},
        {"file", "file:///etc/passwd", false, {}, "not http or https"},
        {"script", "javascript:alert(1)", false, {}, "not http or https"},
        {"option-looking", "--help", false, {}, "not http or https"},
        {"line break", "https://example.org/\nfake line", false, {}, "https://example.org/?fake line"},
        {"store scheme", "itms-apps://itunes.apple.com/app/id1", false, {}, "not http or https"},
        {"no host", "https:///path", false, {}, "not http or https"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> opened;
        NX3::Host::setUrlOpener([&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        RecordingLogObserver observer;
        EXPECT_EQ(c.answer, ZNative::openExternalLink(ZString::createWithStdString(c.link)));
        EXPECT_EQ(c.opened, opened);
        if (c.logged) {
            EXPECT_TRUE(observer.contains(c.logged));
        }
        NX3::Host::setUrlOpener(nullptr);
    }
    ZAutoreleasePool::drain();
}

// Desktop entries and published pasteboards of a test home stand for the installed sibling applications.
TEST(ExternalLinks, SiblingApplicationsAreFoundByTheirPasteboardOrTheirLinkHandler)
{
    ScopedTestHome home;
    const std::filesystem::path entries = std::filesystem::path(home.path) / "share" / "applications";
    std::filesystem::create_directories(entries);
    std::ofstream(entries / "ropes.desktop") << "[Desktop Entry]\nName=Ropes\nMimeType=text/plain;x-scheme-handler/ropepuzzle;\n";
    std::ofstream(entries / "near.desktop") << "[Desktop Entry]\nMimeType=x-scheme-handler/ropepuzzlehd2;\n";
    std::ofstream(entries / "notes.txt") << "MimeType=x-scheme-handler/notes;\n";
    ASSERT_TRUE(NamedPasteboard::setString("org.nxkit.candy_lab", "3.2"));
    ASSERT_TRUE(NamedPasteboard::setString("org.nxkit.quiet_lab", ""));
    const std::vector<std::string> asked = {"rope_puzzle", "rope_puzzle_hd", "candy_lab", "quiet_lab", "notes",
                                            "rope_puzzle", "../candy_lab", "Rope_Puzzle", "a&b=c"};
    const std::vector<std::string> expected = {"rope_puzzle", "candy_lab:3.2", "quiet_lab"};
    ZNative::SiblingSettings settings;
    settings.entryFolders = {entries.string(), (std::filesystem::path(home.path) / "missing").string()};
    EXPECT_EQ(ZNative::installedApps(asked, settings), expected)
        << "a handler of another scheme, a file that is no desktop entry, a repeat and names that are not plain count not";

    // the platform's provider looks in the XDG folders
    setenv("XDG_DATA_HOME", (std::filesystem::path(home.path) / "share").c_str(), 1);
    setenv("XDG_DATA_DIRS", (std::filesystem::path(home.path) / "none").c_str(), 1);
    auto* extra = ZArray<ZString>::create();
    for (const char* name : {"rope_puzzle", "rope_puzzle_hd"})
        extra->addObject(ZString::createWithUtf8(name));
    ZNative::ApplicationFunctionality::DefaultInstalledAppsProvider provider;
    ZArray<ZString>* installed = provider.getInstalledApps(extra);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    ASSERT_EQ(1, installed->count());
    EXPECT_EQ("rope_puzzle", installed->objectAtIndex(0)->getUtf8String());
    EXPECT_EQ(0, provider.getInstalledApps(nullptr)->count()) << "this build knows no siblings of its own";
    EXPECT_FALSE(ZNative::isStoreReviewAvailable());
    ZAutoreleasePool::drain();
}

struct ReviewLinkCase {
    const char* name;
    const char* version;
    const char* link;
};

TEST(RateDialog, ReviewLinkFollowsTheSystemVersion)
{
    const ReviewLinkCase cases[] = {
        {"12", "12", "itms-apps://itunes.apple.com/app/id123456789"},
        {"7.0", "7.0", "itms-apps://itunes.apple.com/app/id123456789"},
        {"10 is not below 7 as text would be", "10.3.1", "itms-apps://itunes.apple.com/app/id123456789"},
        {"6.1", "6.1",
            "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456789"},
    };
    for (const ReviewLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.link, ZNative::reviewLinkFor("123456789", c.version, ZNative::ReviewLinkSettings()));
    }
    EXPECT_EQ("itms-apps://itunes.apple.com/app/id42", ZNative::getReviewLink(ZString::createWithStdString("42"))->getUtf8String());
    ZAutoreleasePool::drain();
}

struct RateCase {
    const char* name;
    int32_t button;
    int answer;
    bool dontAsk;
    int32_t countUp;
};

TEST(RateDialog, AnswersWriteTheirPreferences)
{
    const RateCase cases[] = {
        {"rate", 0, ZNative::RateNow, true, 5},
        {"later", 1, ZNative::RateLater, false, 0},
        {"never", 2, ZNative::RateNever, true, 5},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedTestHome home;
        const std::string store = home.path + "/prefs-" + std::to_string(c.button);
        std::filesystem::remove(store);
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(store));
        Preferences* preferences = (new Preferences())->init();
        preferences->setIntForKey(5, ZString::createWithStdString("KEY_SHOW_COUNTUP"), false);
        auto alerts = std::make_shared<FakeAlerts>();
        NX3::Host::setNativeAlerts(alerts);
        RecordingLogObserver observer;
        std::vector<int> answers;
        ZNative::showRateDialog(ZString::createWithStdString("Rate us"), ZString::createWithStdString("Do you like it?"), ZString::createWithStdString("Later"), ZString::createWithStdString("Rate"), ZString::createWithStdString("Never"),
            ZString::createWithStdString("https://example.org/app"), ZString::createWithStdString("123456789"), [&answers](int answer) { answers.push_back(answer); });
        ZAutoreleasePool::drain();
        EXPECT_EQ((std::vector<std::string>{"Rate", "Later", "Never"}), alerts->lastAlert().buttons);
        alerts->press(c.button);
        EXPECT_EQ(std::vector<int>{c.answer}, answers);
        EXPECT_EQ(c.dontAsk, preferences->getBooleanForKey(ZString::createWithStdString("KEY_DONT_ASK"), false));
        EXPECT_EQ(c.countUp, preferences->getIntForKey(ZString::createWithStdString("KEY_SHOW_COUNTUP"), -1));
        // the review link is not a web link: logged, not opened
        EXPECT_EQ(c.button == 0, observer.contains("itms-apps://itunes.apple.com/app/id123456789"));
        NX3::Host::setNativeAlerts(nullptr);
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }
}

TEST(RateDialog, AnEmptyCallbackIsNotCalled)
{
    auto alerts = std::make_shared<FakeAlerts>();
    NX3::Host::setNativeAlerts(alerts);
    ZNative::showRateDialog(ZString::createWithStdString("t"), ZString::createWithStdString("m"), ZString::createWithStdString("Later"), ZString::createWithStdString("Rate"), ZString::createWithStdString("Never"), nullptr, ZString::createWithStdString("1"), nullptr);
    alerts->press(1);
    EXPECT_TRUE(alerts->shown.empty());
    NX3::Host::setNativeAlerts(nullptr);
    ZAutoreleasePool::drain();
}

} // namespace
