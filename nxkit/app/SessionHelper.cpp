/*
 * Keeps the running session's number, start time and last suspension time in the preferences, and
 * posts session events as the application launches, suspends and resumes. Launching starts a
 * session; suspending only stamps the finish time; resuming starts a new session if that stamp is
 * old enough. The end of a session is therefore announced late, just before the next one starts,
 * from the stored times. This lets it work across process restarts.
 */
#include "nxkit/app/SessionHelper.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <cmath>
#include <utility>

namespace {

/// A return after this long away starts a new session.
constexpr int64_t kSessionGapSeconds = 300;

/// Kept for the process.
ZString* keptKey(const char* text)
{
    // The key is held by a function-level static in each caller, so it needs a reference of its
    // own that is never given back.
    ZString* key = ZString::createWithCString(text);
    key->retain();
    return key;
}

ZString* startTimeKey()
{
    static ZString* key = keptKey("PREFS__SESSION_HELPER__LAST_SESSION_START_TIME");
    return key;
}

ZString* finishTimeKey()
{
    static ZString* key = keptKey("PREFS__SESSION_HELPER__LAST_SESSION_FINISH_TIME");
    return key;
}

ZString* numberKey()
{
    static ZString* key = keptKey("PREFS__SESSION_HELPER__CURRENT_SESSION_NUMBER");
    return key;
}

int64_t readTime(ZString* key)
{
    // Zero stands for "never stored", and is also the answer without a preferences object; callers
    // test for it before trusting a time.
    return Preferences::instance ? Preferences::instance->getLongLongForKey(key, 0) : 0;
}

void writeTime(ZString* key, int64_t value)
{
    if (Preferences::instance)
        Preferences::instance->setLongLongForKey(value, key, false);
}

std::unique_ptr<NX::SessionHelper>& holder()
{
    static std::unique_ptr<NX::SessionHelper> helper;
    return helper;
}

} // namespace

namespace NX {

void SessionHelper::setInstance(std::unique_ptr<SessionHelper> helper)
{
    holder() = std::move(helper);
}

SessionHelper* SessionHelper::getInstance()
{
    return holder().get();
}

iOSSessionHelper::iOSSessionHelper(NX3::SystemClock now)
    : now(std::move(now))
{
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    launched = bus->subscribeVoid<NX3::Events::ApplicationDidFinishLaunching>(
        [this](const NX3::Events::ApplicationDidFinishLaunching&) { startSession(); });
    suspended = bus->subscribeVoid<NX3::Events::ApplicationWillSuspend>(
        [this](const NX3::Events::ApplicationWillSuspend&) { onWillSuspend(); });
    resumed = bus->subscribeVoid<NX3::Events::ApplicationDidResume>(
        [this](const NX3::Events::ApplicationDidResume&) { onDidResume(); });
}

LaunchPush& iOSSessionHelper::launchPush()
{
    static LaunchPush push;
    return push;
}

int32_t iOSSessionHelper::getSessionNumber()
{
    Preferences* preferences = Preferences::instance;
    if (!preferences)
        return 0;
    // A stored 0 counts as not set, so the number is worked out again. With a launch count of 4 it
    // gives 3, and startSession then makes this launch session 4; a first launch gives 0 and
    // becomes session 1.
    const int32_t stored = preferences->getIntForKey(numberKey(), 0);
    if (stored != 0)
        return stored;
    // installs that ran before sessions were counted start from their launch count
    const int32_t number = std::max(preferences->getLaunchesCount() - 1, 0);
    preferences->setIntForKey(number, numberKey(), false);
    return number;
}

int64_t iOSSessionHelper::nowSeconds() const
{
    return static_cast<int64_t>(std::floor(now()));
}

void iOSSessionHelper::startSession()
{
    sessionActive = true;
    // The old session must be reported before the number and start time are overwritten, since
    // postSessionFinish reads both back from the preferences. On a first run no start time is
    // stored and nothing is reported.
    if (readTime(startTimeKey()) >= 1)
        postSessionFinish();
    const int32_t number = getSessionNumber() + 1;
    if (Preferences::instance)
        Preferences::instance->setIntForKey(number, numberKey(), false);
    writeTime(startTimeKey(), nowSeconds());
    // Read at this moment, so the platform layer has to fill it in before the launch event is
    // posted.
    const LaunchPush& push = launchPush();
    postSessionStart(push.pushType, push.pushId, push.customData);
}

void iOSSessionHelper::postSessionStart(int32_t pushType, int32_t pushId, const std::string& customData)
{
    Events::SessionStart event;
    event.sessionNumber = getSessionNumber();
    // Still the previous session's suspension time, as starting a session does not touch this key.
    const int64_t finish = readTime(finishTimeKey());
    event.timeOffline = finish != 0 ? nowSeconds() - finish : 0;
    event.pushType = pushType;
    event.pushId = pushId;
    event.customData = customData;
    NX3::getEventBus()->post(event);
}

void iOSSessionHelper::postSessionFinish()
{
    Events::SessionFinish event;
    event.sessionNumber = getSessionNumber();
    // Short breaks count as play: a start at 1000, a suspension at 1600, a return at 1700 and a
    // last suspension at 2000 give 1000 s.
    event.sessionTime = readTime(finishTimeKey()) - readTime(startTimeKey());
    NX3::getEventBus()->post(event);
}

void iOSSessionHelper::onWillSuspend()
{
    sessionActive = false;
    writeTime(finishTimeKey(), nowSeconds());
}

void iOSSessionHelper::onDidResume()
{
    if (sessionActive)
        return;
    const int64_t finish = readTime(finishTimeKey());
    // With a suspension at 1000, a return at 1299 continues the session and one at 1300 starts the
    // next, with 300 s offline.
    if (finish != 0 && nowSeconds() - finish >= kSessionGapSeconds)
        startSession();
}

} // namespace NX
