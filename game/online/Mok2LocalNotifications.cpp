/*
 * Owns the reminders and drives them through their common interface. scheduleAll() checks that
 * reminders are wanted and their texts can be read, clears what is pending and registers each one
 * again; cancelAll() can also be called alone.
 */
#include "game/online/Mok2LocalNotifications.h"

#include "game/online/Mok2ComeBackNotification.h"
#include "game/online/Mok2MultistringNotification.h"
#include "game/online/Mok2ProgressNotifications.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/platform/ios/LocalNotifications.h"

Mok2LocalNotifications::Mok2LocalNotifications()
{
    list.push_back(std::make_unique<Mok2DailyNotification>());
    list.push_back(std::make_unique<Mok2WeeklyNotification>());
    // The store is asked only here, so the set of reminders stays the same for the life of this
    // object.
    if (isStoreEnabled())
        list.push_back(std::make_unique<Mok2CoinsTargetsaleNotification>());
    list.push_back(std::make_unique<Mok2UserGiveupNotification>());
    list.push_back(std::make_unique<Mok2GatesOpenedNotification>());
    list.push_back(std::make_unique<Mok2EnergyRestoredNotification>());
    list.push_back(std::make_unique<Mok2ComeBackNotification>());
}

void Mok2LocalNotifications::scheduleAll()
{
    NX::Application* application = NX::Application::instance();
    ResourceMgr* resources = application ? application->getResourceMgr() : nullptr;
    // texts from strings not loaded yet would reach the player empty
    if (!areNotificationsOn() || !resources || !resources->isResourceLoaded(STR_MENU))
        return;
    // Cancelling first keeps reminders of an earlier call from staying beside the new ones. It
    // comes after the checks, so an early return leaves pending reminders and the badge untouched.
    cancelAll();
    for (const auto& notification : list)
        notification->schedule();
}

void Mok2LocalNotifications::cancelAll()
{
    ZNative::clearBadge();
    for (const auto& notification : list)
        notification->cancel();
}
