/*
 * Runs HalvoInfoPresenter against a local HTTP server, a cache folder and a folder of shipped
 * pages, and judges it by its answers, the cached files and the log. A table first checks how a
 * date is read out of a page. The fixture tests then place pages on the server or on disk, build a
 * presenter, let updateAll run its queued fetches where needed, and look at the outcome. Cached
 * and shipped pages have to be written before makePresenter, because the constructor already reads
 * them.
 */
#include "nxkit/platform/ios/HalvoInfoPresenter.h"

#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/ios/IosNetworkManager.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

using namespace NX3::Legal;

constexpr int32_t kBoth = PrivacyPolicy | TermsOfService;
// How many queued tasks updateAll runs after one update of both types. With a lower number some
// fetches would still be waiting when the expectations are checked.
constexpr int kPageCount = 8;

// The first time element is a decoy with another id and a 1999 date, so a reader that took the
// first one it met would give a wrong number. An empty argument keeps the right element but leaves
// its attribute empty.
std::string page(const std::string& date)
{
    return "<html><body><p>Terms</p><div><time id=\"other\" datetime=\"1999-01-01\"/>"
           "<time id=\"update-date\" datetime=\"" + date + "\">then</time></div></body></html>";
}

// mktime counts years from 1900 and months from 0, so 2018, 5, 25 is stored as 118, 4, 25. The
// zero in tm_isdst makes it read the fields as standard time, and the result depends on the time
// zone of the machine, so the parser must follow the same convention to match.
int64_t localMidnight(int year, int month, int day)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_isdst = 0;
    return mktime(&parts);
}

int64_t parse(const std::string& text)
{
    // The name given here comes back in quotes at the head of the logged messages, which is why
    // the table expects them to start with 'page'.
    return parseLastUpdateTimeStamp(std::make_shared<NX3::MemoryInputStream>(text.data(), text.size()), "page");
}

struct DateCase {
    const char* name;
    std::string text;
    int64_t seconds;
    // Null means that the row makes no demand on the log.
    const char* logged;
};

TEST(LegalPageDate, ReadsTheUpdateDateElement)
{
    // The second row does hold a time element, but without the id, and so counts as having no
    // date. An empty attribute gives the same message, while 25/05/2018 is found and fails only at
    // the parsing step. Every failure yields 0 seconds.
    const DateCase cases[] = {
        {"update date", page("2018-05-25"), localMidnight(2018, 5, 25), nullptr},
        {"no element", "<html><time datetime=\"2018-05-25\"/></html>", 0, "'page': Legal page doesn't have last update date."},
        {"empty date", page(""), 0, "'page': Legal page doesn't have last update date."},
        {"other format", page("25/05/2018"), 0, "'page': Parsing of last update date of legal page failed."},
        {"not xml", "<html><body>", 0, "'page': Couldn't parse legal web page - invalid XML document."},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new observer for each row, so that a message logged by an earlier row cannot satisfy a
        // later one.
        RecordingLogObserver log;
        EXPECT_EQ(parse(c.text), c.seconds);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
    RecordingLogObserver log;
    // A missing stream is reported like a broken document and also gives 0.
    EXPECT_EQ(parseLastUpdateTimeStamp(nullptr, "page"), 0);
    EXPECT_TRUE(log.contains("invalid XML document"));
}

class HalvoInfoPresenterTest : public ::testing::Test {
protected:
    HalvoInfoPresenterTest()
    {
        assets = home.path + "/legal-assets";
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        setenv("NXKIT_ASSETS", assets.c_str(), 1);
        files = std::make_shared<NX3::LinuxFileSystem>();
        // Starts each test without cached pages; a page left by an earlier test would change which
        // date the presenter finds first.
        std::filesystem::remove_all(files->getLocationPath(NX3::FileSystemLocation::ApplicationData));
        services->set<NX3::IFileSystem>(files);
        services->set<NX3::IThreadManager>(threads);
        auto preferences = std::make_shared<NX3::IosPreferences>();
        preferences->clear();
        services->set<NX3::IKeyValueStorage>(preferences);
        // The callback reads the member at the time of the call, so a test can go offline by
        // setting online after the presenter exists.
        services->set<NX3::INetworkManager>(std::make_shared<NX3::IosNetworkManager>(
            services, std::make_shared<NX3::Host::HttpSession>(), [this] { return online; }, ""));
    }
    ~HalvoInfoPresenterTest() override
    {
        // The network manager was handed these services and a callback into this fixture. The
        // registrations are dropped here, in the destructor body, while the members are still
        // alive.
        services->releaseAll();
        unsetenv("NXKIT_ASSETS");
    }

    std::unique_ptr<HalvoInfoPresenter> makePresenter()
    {
        return std::make_unique<HalvoInfoPresenter>(services, server.url(""));
    }

    void updateAll(HalvoInfoPresenter& presenter)
    {
        presenter.update(kBoth);
        for (int i = 0; i < kPageCount; ++i)
            threads->runOneTask(true);
    }

    // The result of the read is ignored, so a page that was never saved comes back as an empty
    // string.
    std::string cached(const std::string& name)
    {
        std::string bytes;
        NX3::Host::readWholeFile(files->getFullPath(NX3::FileSystemLocation::ApplicationData, name), bytes);
        return bytes;
    }

    // Declared first, so it is set up before the other members and outlives them.
    ScopedTestHome home;
    TestHttpServer server;
    std::string assets;
    bool online = true;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::LinuxFileSystem> files;
};

TEST_F(HalvoInfoPresenterTest, FetchedDatesAreCachedAndReportedAsUpdates)
{
    server.route("/pp.htm", {TestHttpServer::response(200, page("2018-05-25"))});
    // Arrives with status 200 but carries no date, so it must not be cached. The German page has
    // no route at all and covers the failed download.
    server.route("/tc.htm", {TestHttpServer::response(200, "<html>no date</html>")});
    RecordingLogObserver log;
    auto presenter = makePresenter();
    EXPECT_FALSE(presenter->hasUpdates(kBoth, "en"));

    updateAll(*presenter);
    EXPECT_TRUE(presenter->hasUpdates(PrivacyPolicy, "en"));
    EXPECT_FALSE(presenter->hasUpdates(TermsOfService, "en"));
    // Only the page without a language suffix was fetched with a date; German has a page of its
    // own, pp_de.htm, which failed to load.
    EXPECT_FALSE(presenter->hasUpdates(PrivacyPolicy, "de"));
    // An empty mask asks about no page, so nothing can be new.
    EXPECT_FALSE(presenter->hasUpdates(0, "en"));
    EXPECT_EQ(cached("pp.htm"), page("2018-05-25"));
    EXPECT_EQ(cached("tc.htm"), "");
    EXPECT_TRUE(log.contains("Couldn't parse last update date of legal page. Won't save the new version."));
    EXPECT_TRUE(log.contains("/pp_de.htm': Failed to cache legal page."));

    presenter->markShown(kBoth, "en");
    EXPECT_FALSE(presenter->hasUpdates(kBoth, "en"));

    // a restart reads the cached copy and remembers what was shown
    presenter = makePresenter();
    EXPECT_FALSE(presenter->hasUpdates(kBoth, "en"));
}

TEST_F(HalvoInfoPresenterTest, OlderFetchedPageDoesNotReplaceTheCache)
{
    NX3::Host::writeFileAtomically(files->getFullPath(NX3::FileSystemLocation::ApplicationData, "pp.htm"), page("2019-01-01"));
    // This page is valid and dated, but 2018-05-25 lies before the cached 2019-01-01, so the file
    // on disk must stay byte for byte as it was.
    server.route("/pp.htm", {TestHttpServer::response(200, page("2018-05-25"))});
    RecordingLogObserver log;
    auto presenter = makePresenter();
    updateAll(*presenter);
    EXPECT_EQ(cached("pp.htm"), page("2019-01-01"));
    EXPECT_TRUE(log.contains("Cached legal page is newer than the fetched one. Won't save the new version."));
}

TEST_F(HalvoInfoPresenterTest, InvalidCachedPageGivesWayToTheShippedOne)
{
    NX3::Host::writeFileAtomically(files->getFullPath(NX3::FileSystemLocation::ApplicationData, "tc.htm"), "<broken");
    NX3::Host::writeFileAtomically(assets + "/tc.htm", page("2017-03-01"));
    RecordingLogObserver log;
    // Construction alone finds the broken cached file, deletes it and falls back to the shipped
    // page of 2017-03-01; no update is run in this test.
    auto presenter = makePresenter();
    EXPECT_TRUE(log.contains("'tc.htm': Last update date of this legal page is invalid. Will remove it."));
    EXPECT_FALSE(files->fileExists(NX3::FileSystemLocation::ApplicationData, "tc.htm"));
    // No French page is placed here, so the answer comes from tc.htm, the page without a language
    // suffix.
    EXPECT_TRUE(presenter->hasUpdates(TermsOfService, "fr"));
    presenter->markShownInAllLanguages(TermsOfService);
    EXPECT_FALSE(presenter->hasUpdates(TermsOfService, "fr"));
}

TEST_F(HalvoInfoPresenterTest, ShowsOnlineOrTheLocalCopy)
{
    NX3::Host::writeFileAtomically(assets + "/pp_ru.htm", page("2017-03-01"));
    auto presenter = makePresenter();
    {
        RecordingLogObserver log;
        EXPECT_TRUE(presenter->show(TermsOfService, "ru"));
        EXPECT_TRUE(log.contains("Browser view shows [" + server.url("/terms") + "]"));
    }
    online = false;
    RecordingLogObserver log;
    // A number cast to the type instead of one of the two named values: the page shown is then the
    // Russian privacy policy, pp_ru.htm.
    EXPECT_TRUE(presenter->show(static_cast<InfoType>(7), "ru"));
    EXPECT_TRUE(log.contains("Web view shows [file://"));
    EXPECT_TRUE(log.contains("pp_ru.htm]"));
}

// The product registers the presenter without a web host: online, its pages are the bundled ones, not a bare path
// that no browser opens.
TEST_F(HalvoInfoPresenterTest, WithoutAWebHostShowsTheBundledPageOnline)
{
    NX3::Host::writeFileAtomically(assets + "/pp.htm", page("2017-03-01"));
    // The fixture is still online, so it is the empty host alone that leads to the local file.
    HalvoInfoPresenter presenter(services, "");
    RecordingLogObserver log;
    EXPECT_TRUE(presenter.show(PrivacyPolicy, "en"));
    EXPECT_TRUE(log.contains("Web view shows [file://"));
    EXPECT_TRUE(log.contains("pp.htm]"));
    EXPECT_FALSE(log.contains("couldn't be opened"));
}

} // namespace
