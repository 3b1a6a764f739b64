/*
 * Forwards the program's achievement, score and view calls to the Game Center client. init()
 * creates the client and installs a reporter, through which the achievements' reports come back to
 * the functions here. Functions that use GameCenter::current() must allow for a null client.
 */
#include "nxkit/platform/ios/Scorer.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/AchievementReporter.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/platform/ios/ValueConversions.h"

namespace {

// Lets the achievements report through the AchievementReporter interface without knowing the
// functions of Scorer.
class GameCenterReporter : public AchievementReporter {
public:
    bool reportAchievementPercent(ZString* identifier, double percent) override
    {
        return Scorer::reportAchievementPercent(identifier, percent);
    }
    bool notificationsSuppressed() override { return Scorer::notificationsSuppressed(); }
};

} // namespace

namespace Scorer {

namespace {
bool scorerInitialized = false;
} // namespace

void init()
{
    // Static because setReporter() gets a bare pointer that must outlive this call; a second
    // init() hands over the same object.
    static GameCenterReporter reporter;
    GameCenter::instance();
    Achievement::setReporter(&reporter);
    scorerInitialized = true;
}

bool isInitialized()
{
    return scorerInitialized;
}

void setDelegate(ScorerDelegate* delegate)
{
    GameCenter::instance()->setDelegate(delegate);
}

bool isLoggedIn()
{
    return GameCenter::instance()->isLoggedIn();
}

bool notificationsSuppressed()
{
    return !GameCenter::instance()->showAchievementNotifications();
}

bool reportAchievementPercent(ZString* identifier, double percent)
{
    GameCenter* client = GameCenter::current();
    // Without a client the report is dropped and the answer is false, as for a report that
    // completes nothing new.
    return client && client->reportAchievementIdentifier(ZNative::toStdString(identifier), percent, true);
}

void reportScore(int32_t score, ZString* category)
{
    if (GameCenter* client = GameCenter::current())
        client->reportScore(static_cast<int64_t>(score), ZNative::toStdString(category));
}

void showAchievements()
{
    if (GameCenter* client = GameCenter::current())
        client->showAchievementsView();
}

void showLeaderboards()
{
    if (GameCenter* client = GameCenter::current())
        client->showLeaderboardsView();
}

void resetAchievements()
{
    if (GameCenter* client = GameCenter::current())
        client->resetAchievements();
}

// The -1 keeps an unknown count apart from a real count of 0; both callers below test for it
// before using the number.
static int32_t unlockedOrMinusOne()
{
    GameCenter* client = GameCenter::current();
    return client ? client->getUnlockedAchievementsCount() : -1;
}

int32_t unlockedAchievementsCount()
{
    const int32_t unlocked = unlockedOrMinusOne();
    return unlocked == -1 ? 0 : unlocked;
}

int32_t lockedAchievementsCount()
{
    const int32_t all = Achievement::getAll()->count();
    const int32_t unlocked = unlockedOrMinusOne();
    // With 20 registered and 5 unlocked the answer is 15; with an unknown count it is 20.
    return unlocked == -1 ? all : all - unlocked;
}

ZString* playerId()
{
    GameCenter* client = GameCenter::current();
    const std::string id = client ? client->playerId() : std::string();
    // A client with an empty id is treated like no client, so callers have just null to test for.
    return id.empty() ? nullptr : ZNative::stdToZString(id);
}

void openGameCenterApp()
{
    NX3::log(NX3::LogLevel::Info, NX3::LogTags::Achievements, "No application opens \"gamecenter:\" on this platform");
}

bool isSignInButtonAvailable()
{
    return false;
}

} // namespace Scorer
