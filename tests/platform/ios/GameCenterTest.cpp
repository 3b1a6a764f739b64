#include "nxkit/platform/ios/AchievementCounts.h"
#include "nxkit/platform/ios/GameCenter.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/platform/ios/Scorer.h"
#include "nxkit/platform/ios/ScorerDelegate.h"
#include "tests/platform/ios/AchievementTestSupport.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sys/stat.h>

using NX3::Host::GameCenterAchievementRecord;
using NX3::Host::GameCenterScreen;

namespace {

// A game service the test signs in and out, whose report answers the test gives.
class FakeGameCenterBackend : public NX3::Host::GameCenterBackend {
public:
    struct PendingReport {
        GameCenterAchievementRecord record;
        ResultHandler handler;
    };

    void setAuthenticateHandler(AuthenticateHandler handler) override
    {
        authenticate = std::move(handler);
        authenticate(offersSignInScreen);
    }
    bool isAuthenticated() override { return !player.empty(); }
    std::string playerId() override { return player; }
    void loadAchievements(LoadAchievementsHandler handler) override { handler(false, server); }
    void loadAchievementDescriptions(LoadDescriptionsHandler handler) override { handler({{"a", "Title"}}); }
    void reportAchievements(const std::vector<GameCenterAchievementRecord>& achievements,
        ResultHandler handler) override
    {
        for (const auto& record : achievements)
            pending.push_back({record, handler});
    }
    void reportScore(int64_t score, const std::string& category, ResultHandler handler) override
    {
        scores.push_back({score, category});
        handler(false);
    }
    void resetAchievements(ResultHandler handler) override
    {
        ++resets;
        handler(false);
    }
    void presentScreen(GameCenterScreen screen) override { screens.push_back(screen); }

    void signIn(const std::string& id)
    {
        player = id;
        authenticate(false);
    }
    void signOut()
    {
        player.clear();
        authenticate(false);
    }
    /// Answers the report in flight; its handler may start the next one.
    GameCenterAchievementRecord answerReport(bool failed)
    {
        PendingReport report = pending.front();
        pending.pop_front();
        report.handler(failed);
        return report.record;
    }

    std::string player;
    bool offersSignInScreen = false;
    AuthenticateHandler authenticate;
    std::vector<GameCenterAchievementRecord> server;
    std::deque<PendingReport> pending;
    std::vector<std::pair<int64_t, std::string>> scores;
    std::vector<GameCenterScreen> screens;
    int resets = 0;
};

class RecordingScorerDelegate : public ScorerDelegate {
public:
    void scorerSignedIn() override {}
    void scorerSignedOut() override {}
    void scorerAuthenticated(bool success) override { results.push_back(success); }
    std::vector<bool> results;
};

class GameCenterTest : public AchievementFixture {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(home.path); // files of an earlier run
        AchievementFixture::SetUp();
        GameCenter::setBackend(backend);
    }

    void TearDown() override
    {
        GameCenter::cleanup();
        GameCenter::setBackend(nullptr);
        GameCenter::setResourcesLoadedCheck(nullptr);
        AchievementFixture::TearDown();
    }

    GameCenter* signedInClient()
    {
        GameCenter* client = GameCenter::instance();
        backend->signIn("G:1001");
        return client;
    }

    // the process ends; the next one signs the same player in again
    GameCenter* restart()
    {
        GameCenter::cleanup();
        backend = std::make_shared<FakeGameCenterBackend>();
        GameCenter::setBackend(backend);
        return signedInClient();
    }

    std::string dataFile(const std::string& name) const { return NX3::applicationDataFolder() + "/" + name; }

    ScopedTestHome home;
    std::shared_ptr<FakeGameCenterBackend> backend = std::make_shared<FakeGameCenterBackend>();
};

} // namespace

TEST_F(GameCenterTest, ReportsAreSentOneAtATimeAndAnswerFirstCompletion)
{
    GameCenter* client = signedInClient();
    EXPECT_FALSE(client->reportAchievementIdentifier("a", 40, true)) << "not completed";
    EXPECT_TRUE(client->reportAchievementIdentifier("a", 100, true)) << "completed by this report";
    EXPECT_EQ(client->queuedReportCount(), 2u);
    EXPECT_EQ(backend->pending.size(), 1u) << "the second waits for the first's answer";
    EXPECT_EQ(backend->answerReport(false).percentComplete, 40);
    ASSERT_EQ(backend->pending.size(), 1u);
    EXPECT_EQ(backend->answerReport(false).percentComplete, 100);
    EXPECT_EQ(client->queuedReportCount(), 0u);
}

TEST_F(GameCenterTest, CompletionIsAnsweredTrueOnce)
{
    GameCenter* client = signedInClient();
    EXPECT_FALSE(client->reportAchievementIdentifier("a", 40, true));
    backend->answerReport(false);
    EXPECT_TRUE(client->reportAchievementIdentifier("a", 100, true));
    backend->answerReport(false);
    EXPECT_FALSE(client->reportAchievementIdentifier("a", 100, true)) << "already complete: not sent";
    EXPECT_TRUE(backend->pending.empty());
    EXPECT_EQ(client->getUnlockedAchievementsCount(), 1);
}

TEST_F(GameCenterTest, ReportNeverLowersTheBestValue)
{
    GameCenter* client = signedInClient();
    client->reportAchievementIdentifier("a", 60, true);
    backend->answerReport(false);
    EXPECT_FALSE(client->reportAchievementIdentifier("a", 30, true));
    ASSERT_EQ(backend->pending.size(), 1u) << "sent again, still below 100";
    EXPECT_EQ(backend->pending.front().record.percentComplete, 60);
    EXPECT_EQ(client->cachedAchievements()->at("a"), 60);
}

TEST_F(GameCenterTest, AchievementCompleteAtTheServiceIsNotSentAgain)
{
    backend->server = {{"done", 100, true}};
    GameCenter* client = signedInClient();
    EXPECT_FALSE(client->reportAchievementIdentifier("done", 70, true));
    EXPECT_TRUE(backend->pending.empty());
    EXPECT_EQ(client->cachedAchievements()->at("done"), 70) << "the device's best report";
}

TEST_F(GameCenterTest, FailedReportIsStoredAndResentAfterRestart)
{
    GameCenter* client = signedInClient();
    client->reportAchievementIdentifier("a", 70, true);
    backend->answerReport(true);
    EXPECT_EQ(client->storedAchievements()->at("a"), 70);
    const std::string storedFile = dataFile("storedAchievements2_G:1001");
    const std::string cachedFile = dataFile("cachedAchievements_G:1001");
    struct stat status {};
    ASSERT_EQ(::stat(storedFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_TRUE(std::filesystem::exists(cachedFile));

    client = restart();
    ASSERT_EQ(backend->pending.size(), 1u) << "the stored report is sent at sign-in";
    EXPECT_EQ(backend->pending.front().record.identifier, "a");
    EXPECT_EQ(backend->pending.front().record.percentComplete, 70);
    EXPECT_TRUE(client->storedAchievements()->empty());
    backend->answerReport(false);

    client = restart();
    EXPECT_TRUE(backend->pending.empty()) << "sent once, not kept";
    EXPECT_EQ(client->cachedAchievements()->at("a"), 70) << "the best value survives the restart";
}

TEST_F(GameCenterTest, DamagedFilesReadAsEmpty)
{
    writeFileBytes(dataFile("storedAchievements2_G:1001"), "garbage");
    writeFileBytes(dataFile("cachedAchievements_G:1001"), "");
    GameCenter* client = signedInClient();
    EXPECT_TRUE(client->storedAchievements()->empty());
    EXPECT_TRUE(client->cachedAchievements()->empty());
    EXPECT_TRUE(backend->pending.empty());
}

TEST_F(GameCenterTest, PlayerIdStaysOneFileNameInTheDataFolder)
{
    GameCenter::instance();
    backend->signIn("../../escape/me");
    GameCenter::instance()->reportAchievementIdentifier("a", 10, true);
    EXPECT_TRUE(std::filesystem::exists(dataFile("cachedAchievements_..%2F..%2Fescape%2Fme")));
}

TEST_F(GameCenterTest, SignOutEmptiesTheQueueAndSignInResendsLocalProgress)
{
    Achievement* a = make("local");
    Achievement::storeProgress(a->identifier, 35);
    bool resourcesLoaded = false;
    GameCenter::setResourcesLoadedCheck([&] { return resourcesLoaded; });

    GameCenter* client = signedInClient();
    EXPECT_TRUE(backend->pending.empty()) << "resources not loaded yet: no resend";
    client->reportAchievementIdentifier("other", 20, true);
    backend->signOut();
    EXPECT_FALSE(client->isLoggedIn());
    EXPECT_EQ(client->queuedReportCount(), 0u);
    EXPECT_FALSE(client->cachedAchievements().has_value());
    EXPECT_EQ(client->getUnlockedAchievementsCount(), -1);

    resourcesLoaded = true;
    backend->pending.clear(); // the answer to the dropped report never comes
    backend->signIn("G:1001");
    ASSERT_EQ(backend->pending.size(), 1u);
    EXPECT_EQ(backend->pending.front().record.identifier, a->identifier->getUtf8String());
    EXPECT_EQ(backend->pending.front().record.percentComplete, 35);
}

TEST_F(GameCenterTest, LateAnswerFromBeforeASignOutDoesNotDropTheNextReport)
{
    GameCenter* client = signedInClient();
    client->reportAchievementIdentifier("old", 10, true);
    FakeGameCenterBackend::PendingReport stale = backend->pending.front();
    backend->pending.clear();
    backend->signOut();
    backend->signIn("G:1001");
    client->reportAchievementIdentifier("new", 10, true);
    stale.handler(false);
    EXPECT_EQ(client->queuedReportCount(), 1u);
    backend->answerReport(false);
    EXPECT_EQ(client->queuedReportCount(), 0u);
}

TEST_F(GameCenterTest, ServiceProgressRaisesLocalProgressAtSignIn)
{
    Achievement* behind = make("behind");
    Achievement* ahead = make("ahead");
    Achievement::storeProgress(behind->identifier, 80);
    Achievement::storeProgress(ahead->identifier, 10);
    backend->server = {{behind->identifier->getUtf8String(), 50, false}, {ahead->identifier->getUtf8String(), 50, false}};
    signedInClient();
    EXPECT_DOUBLE_EQ(Achievement::getStoredProgress(behind->identifier), 80);
    EXPECT_DOUBLE_EQ(Achievement::getStoredProgress(ahead->identifier), 50);
    EXPECT_EQ(GameCenter::instance()->achievementDescriptions().size(), 1u);
}

TEST_F(GameCenterTest, ResetForgetsProgressHereAndAtTheService)
{
    GameCenter* client = signedInClient();
    client->reportAchievementIdentifier("a", 70, true);
    backend->answerReport(true);
    client->resetAchievements();
    EXPECT_EQ(backend->resets, 1);
    EXPECT_TRUE(client->storedAchievements()->empty());
    EXPECT_TRUE(client->cachedAchievements()->empty());
    restart();
    EXPECT_TRUE(backend->pending.empty());
}

TEST_F(GameCenterTest, SignInScreenIsPresentedWhenOffered)
{
    backend->offersSignInScreen = true;
    RecordingScorerDelegate delegate;
    Scorer::setDelegate(&delegate);
    ASSERT_EQ(backend->screens.size(), 1u);
    EXPECT_EQ(backend->screens[0], GameCenterScreen::SignIn);
    EXPECT_TRUE(delegate.results.empty()) << "still deciding";
    backend->signIn("G:7");
    EXPECT_EQ(delegate.results, std::vector<bool>{true});
    Scorer::showAchievements();
    Scorer::showLeaderboards();
    Scorer::reportScore(-5, ZString::createWithCString("best"));
    EXPECT_EQ(backend->screens.back(), GameCenterScreen::Leaderboards);
    ASSERT_EQ(backend->scores.size(), 1u);
    EXPECT_EQ(backend->scores[0], (std::pair<int64_t, std::string>(-5, "best")));
    EXPECT_TRUE(Scorer::playerId()->isEqualToString(ZString::createWithCString("G:7")));
}

TEST_F(GameCenterTest, DefaultServiceKeepsThePlayerSignedOut)
{
    GameCenter::setBackend(nullptr);
    RecordingScorerDelegate delegate;
    Achievement* a = make("offline");
    Scorer::init();
    EXPECT_TRUE(Scorer::isInitialized()) << "Game Center is the chosen back-end";
    Scorer::setDelegate(&delegate);
    EXPECT_TRUE(delegate.results.empty()) << "the answer comes later, as the platform's does";
    NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame{});
    NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame{});
    EXPECT_EQ(delegate.results, std::vector<bool>{false});
    a->setProgress(60);
    EXPECT_FALSE(Scorer::isLoggedIn());
    EXPECT_DOUBLE_EQ(Achievement::getStoredProgress(a->identifier), 60) << "kept locally";
    EXPECT_EQ(Scorer::unlockedAchievementsCount(), 0);
    EXPECT_EQ(Scorer::lockedAchievementsCount(), Achievement::getAll()->count());
    EXPECT_EQ(Scorer::playerId(), nullptr);
    EXPECT_FALSE(Scorer::isSignInButtonAvailable());
    EXPECT_FALSE(std::filesystem::exists(NX3::applicationDataFolder() + "/cachedAchievements_"));
}

TEST_F(GameCenterTest, CompletionThroughTheScorerIsAnnouncedWhenBannersAreOff)
{
    Scorer::init();
    backend->signIn("G:1001");
    GameCenter::instance()->setShowAchievementNotifications(false);
    EXPECT_TRUE(Scorer::notificationsSuppressed());
    Achievement* a = make("banner");
    a->complete();
    ASSERT_EQ(fabric.created.size(), 1u);
    EXPECT_EQ(fabric.created[0]->achievement, a);
    EXPECT_EQ(Scorer::unlockedAchievementsCount(), 1);
}

// Without the service's count (no client, or signed out) the progress stored on the device says what is earned.
TEST_F(GameCenterTest, AchievementCountsReadTheStoredProgressWithoutTheService)
{
    const int32_t before = Achievement::getAll()->count();
    Achievement* first = make("first");
    make("second");
    EXPECT_EQ(getAchievementCounts().unlocked, 0) << "no client yet, nothing complete";
    first->complete();
    EXPECT_EQ(getAchievementCounts().unlocked, 1) << "no client: the stored progress";
    EXPECT_EQ(GameCenter::current(), nullptr) << "and none made by asking";
    GameCenter::instance();
    EXPECT_EQ(getAchievementCounts().unlocked, 1) << "signed out: -1 from the service, the stored progress";
    GameCenter* client = signedInClient();
    client->reportAchievementIdentifier("a", 100, true);
    backend->answerReport(false);
    const AchievementCounts counts = getAchievementCounts();
    EXPECT_EQ(counts.unlocked, 1);
    EXPECT_EQ(counts.total, before + 2);
}
