/*
 * Turns a subclass's id, text and delay into a registered system notification, shifting the delay
 * so it does not fire in the night hours. schedule asks shouldSchedule first, and onScheduled runs
 * last in both cases, so a subclass can act on a refusal too.
 */
#include "game/online/Mok2SingleNotification.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include <cmath>
#include <ctime>

double Mok2SingleNotification::currentTime()
{
    return now ? now() : ZNative::getCurrentTime();
}

int64_t Mok2SingleNotification::adjustToDaytime(double delay, double from)
{
    const auto seconds = static_cast<int64_t>(delay);
    const auto fires = static_cast<time_t>(std::floor(from)) + seconds;
    std::tm local {};
    localtime_r(&fires, &local);
    // Hours 0 to 8 are moved, 9 and later are kept. A firing time of 03:20:15 gains 6 * 3600 - 20
    // * 60 - 15 = 20385 seconds, which lands on 09:00:00.
    if (local.tm_hour > 8)
        return seconds;
    return seconds + (9 - local.tm_hour) * 3600 - local.tm_min * 60 - local.tm_sec;
}

int64_t Mok2SingleNotification::textId(int32_t index)
{
    return ResourceId(STR_MENU, index).value;
}

ZString* Mok2SingleNotification::localizedText(int64_t id)
{
    NX::Application* application = NX::Application::instance();
    ResourceMgr* resources = application ? application->getResourceMgr() : nullptr;
    ZString* text = resources ? resources->getString(ResourceId(id)) : nullptr;
    // Never null, so callers can pass the text on without a check.
    return text ? text : ZString::createWithUtf8("");
}

void Mok2SingleNotification::registerNotification(int32_t id, ZString* text, double delay, bool sound)
{
    const int64_t seconds = adjustToDaytime(delay, currentTime());
    ZNative::scheduleLocalNotification(id, text, static_cast<int>(seconds), sound);
}

void Mok2SingleNotification::cancel()
{
    ZNative::cancelLocalNotification(getId());
}

void Mok2SingleNotification::schedule()
{
    const bool scheduled = shouldSchedule();
    if (scheduled)
        registerNotification(getId(), getText(), getDelay(), playsSound());
    onScheduled(scheduled);
}
