/*
 * Runs the missions from configuration to banner. Entries become mission objects with their saved
 * state, are sorted by queue and given start times; game events then go to the active ones. A
 * completion is reported to the listeners and queues a banner. Banners show one at a time: the
 * slide's end comes back through timelineFinished, which starts the next banner or tells the
 * listeners that none followed. notificationShowing and shownWrapper describe the banner on screen
 * and change together with the queue, so a banner should be ended through bannerEnded.
 */
#include "game/progression/missions/MissionManager.h"

#include "game/map/TimerElementExt.h"
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionGameReports.h"
#include "game/progression/missions/MissionKinds.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/progression/missions/NotificationContainer.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kMissionManagerTag[] = "Missions";
const char kBannerName[] = "MissionNotifContainer";
const char kEditionKey[] = "PREFS_MISSION_WIDGET_EDITION";
const char kEnabledKey[] = "PREFS_MISSION_WIDGET_ENABLED";
constexpr int32_t kBannerLine = 392;
constexpr int32_t kQueues = 3;
constexpr int8_t kBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;
constexpr int32_t kScreenBottomEdge = 32;
constexpr int32_t kWholeScreen = 0;

ZString* key(const char* name)
{
    return ZString::createWithUtf8(name);
}

// Guards the indexing of the per-queue array in rebuildMissions. A mission with any other queue
// index is still built and gets events while active, but the scheduler leaves its start as it was
// loaded.
bool inRotation(int32_t queue)
{
    return queue >= 0 && queue < kQueues;
}

/// Wall-clock seconds to the millisecond, for the log.
std::string formatSeconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

} // namespace

MissionManager* MissionManager::instance()
{
    static MissionManager manager;
    return &manager;
}

MissionManager::MissionManager()
{
    // the map's countdowns follow the process's manager, whichever manager is made first
    TimerElementExt::nearestMissionTimeout = [] { return MissionManager::instance()->getNearestTimeout(); };
    startLaunch();
}

void MissionManager::restart()
{
    MissionConfig::instance().restart();
    startLaunch();
}

// Shared by the constructor and restart. Old listeners and banners are dropped before the missions
// are rebuilt, so nothing from an earlier launch is called or shown. Without preferences the
// widget stays off.
void MissionManager::startLaunch()
{
    listeners.clear();
    notifications.clear();
    notificationShowing = false;
    shownWrapper.reset();
    MissionConfig::instance().delegate = this;
    MissionGameReports::install();
    rebuildMissions();
    widgetEnabled = Preferences::instance && Preferences::instance->getBooleanForKey(key(kEnabledKey), false);
}

MissionManager::~MissionManager()
{
    // Another manager may have registered itself since; its registration must survive this one's
    // end.
    if (MissionConfig::instance().delegate == this)
        MissionConfig::instance().delegate = nullptr;
}

void MissionManager::onMissionsConfigUpdated()
{
    // Rebuilding can reset missions and move their starts, so each one is saved afterwards to keep
    // the new schedule.
    rebuildMissions();
    for (const auto& mission : missions)
        mission->save();
}

// Picks the class by the exact type text and loads the state by id. A type not listed here falls
// through to the plain counting mission. The lists passed along are event ids for
// SpecificIdsMission but event codes for InterruptableMission.
std::unique_ptr<MissionInstance> MissionManager::createMission(const MissionEntry& entry)
{
    const Json::Value state = MissionInstance::loadState(entry.id);
    const std::string& type = entry.type;
    if (type == "collect_star")
        return std::make_unique<StarMission>(entry, state, Missions::StarCollected);
    if (type == "collect_moving_star")
        return std::make_unique<StarMission>(entry, state, Missions::MovingStar);
    if (type == "level_3_star_in_a_row")
        return std::make_unique<InterruptableMission>(entry, state, std::vector<int32_t>{11, 12, 13});
    if (type == "complete_pack_no_stars")
        return std::make_unique<CompletePackNoStarMission>(entry, state);
    if (type == "level_in_three_hats")
        return std::make_unique<CompleteLevelInHatsMission>(entry, state);
    if (type == "eat_marmelade_candy")
        return std::make_unique<SpecificIdsMission>(entry, state, std::vector<int64_t>{1});
    if (type == "eat_christmas_candy")
        return std::make_unique<SpecificIdsMission>(entry, state, std::vector<int64_t>{4});
    if (type == "eat_hypno_candy")
        return std::make_unique<SpecificIdsMission>(entry, state, std::vector<int64_t>{2});
    if (type == "eat_chocolate_candy")
        return std::make_unique<SpecificIdsMission>(entry, state, std::vector<int64_t>{3});
    if (type == "cut_with_trace")
        return std::make_unique<SpecificIdsMission>(entry, state, std::vector<int64_t>{entry.argument});
    if (type == "fruits_mission_in_a_row")
        return std::make_unique<InterruptableMission>(entry, state, std::vector<int32_t>{28, 36, 38});
    if (type == "star_collected_gubbo")
        return std::make_unique<StarMission>(entry, state, Missions::StarByCharacter);
    return std::make_unique<MissionInstance>(entry, state);
}

// Destroys every mission object, so pointers from getMissions, getNearestMission or
// missionCompleted are dead after this call. Progress survives only as far as it was saved, since
// createMission reads it back from storage.
void MissionManager::rebuildMissions()
{
    while (!missions.empty())
        missions.pop_back();
    for (const MissionEntry& entry : MissionConfig::instance().getMissions())
        missions.push_back(createMission(entry));
    // The sort is stable so that missions of one queue keep the configuration's order, which
    // decides below who gets the earlier start.
    std::stable_sort(missions.begin(), missions.end(),
                     [](const auto& a, const auto& b) { return a->getData().queueIndex < b->getData().queueIndex; });

    // Holds the latest start in each queue among windows that have not ended, or -1 for none. A
    // start still in the future counts too, because its remaining time is positive.
    int64_t last[kQueues] = {-1, -1, -1};
    for (const auto& mission : missions) {
        const int32_t q = mission->getData().queueIndex;
        const int64_t start = mission->getStart();
        if (inRotation(q) && start != 0 && mission->getRemainingTime() > 0)
            last[q] = std::max(last[q], start);
    }
    for (const auto& mission : missions) {
        const int32_t q = mission->getData().queueIndex;
        if (!inRotation(q))
            continue;
        const int64_t start = mission->getStart();
        const bool unrewarded = mission->isCompleted() && !mission->isRewarded();
        // An unfinished mission keeps its place until its window ends, a finished one until its
        // window ends or, if unclaimed, beyond that. A mission finished, paid and past its window
        // is recycled.
        const bool keeps = !mission->isCompleted() || mission->isCompletedInWindow() || unrewarded;
        // a reward earned and not yet claimed outlives its window, whatever else its queue holds
        const bool stays = start != 0 && !mission->isExpired() && keeps && (last[q] != -1 || unrewarded);
        if (stays) {
            // The entry was just read from the configuration, so the window is opened again from
            // the saved start.
            mission->setStart(start);
            continue;
        }
        mission->resetForNewPeriod();
        // The queue index doubles as the number of extra days. In queue 1 with nothing open on
        // Monday at 15:00 UTC, the first mission starts at once, and the next one starts on
        // Wednesday at 12:00: Tuesday's noon plus one day.
        mission->setStart(MissionInstance::periodEnd(last[q], q));
        // Chains the queue: the next mission to be scheduled starts after this one.
        last[q] = mission->getStart();
    }
}

void MissionManager::addListener(MissionManagerDelegate* listener)
{
    listeners.push_back(listener);
}

void MissionManager::removeListener(MissionManagerDelegate* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

bool MissionManager::hasListener(const MissionManagerDelegate* listener) const
{
    // Compares addresses only, so it can be asked about a listener that has already been
    // destroyed.
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

void MissionManager::onGameEvent(int32_t code, int32_t amount)
{
    // All such events share id 0, so a mission that counts unique ids can count them only once.
    onGameEvent(code, Missions::EventArgInt(0, amount));
}

void MissionManager::onGameEvent(int32_t code, const Missions::EventArg& arg)
{
    for (size_t i = 0; i < missions.size(); ++i) {
        MissionInstance* mission = missions[i].get();
        // A completed mission is not active, so later events skip it and its completion is
        // announced once.
        if (!mission->isActive())
            continue;
        mission->onEvent(code, arg);
        if (!mission->isCompleted())
            continue;
        // Listeners may add or remove themselves during the call, which would upset a loop over
        // the live list. The copy keeps the loop steady, and the hasListener check skips those
        // removed meanwhile. One added during the walk is not called for this completion.
        const std::vector<MissionManagerDelegate*> walk = listeners;
        for (MissionManagerDelegate* listener : walk) {
            if (hasListener(listener))
                listener->missionCompleted(mission);
        }
        queueBanner(*mission);
    }
}

void MissionManager::queueBanner(const MissionInstance& mission)
{
    const MissionEntry& entry = mission.getData();
    float width = 0.0f;
    float height = 0.0f;
    // The image index falls as the reward size grows: size 1 uses index 2 and size 3 uses index 0.
    // The panel gets the name by which showNextNotification finds it inside the wrapper.
    BaseElement* panel = createNotificationContainer(ResourceId(IMG_ACHIEVEMENTS, 3 - entry.rewardSize), kBannerLine,
                                                     missionDescriptionText(entry), width, height, kBannerName);
    BaseElement* wrapper = BaseElement::create();
    wrapper->setAnchors(kBottomCentre, kBottomCentre);
    wrapper->setSize(width, height);
    wrapper->addChild(panel);
    ScreenSizeMgr::attachElement(wrapper, kScreenBottomEdge, kWholeScreen);
    notifications.emplace_back(wrapper);
    // With no screen to show it on, the banner stays queued and tryShowNotification tries again on
    // a later frame.
    if (!notificationShowing)
        notificationShowing = showNextNotification();
}

bool MissionManager::showNextNotification()
{
    View* screen = notificationScreen();
    if (!screen || notifications.empty())
        return false;
    BaseElement* wrapper = notifications.front().get();
    BaseElement* panel = wrapper->getChildWithName(key(kBannerName));
    if (panel) {
        Timeline* slide = notificationSlide(panel->x, wrapper->height);
        // The slide reports its end to timelineFinished, which is how the next banner gets its
        // turn.
        slide->delegate = this;
        panel->addTimelineAndPlay(slide);
    }
    screen->addChild(wrapper);
    // Taken before the pop, so the wrapper is still held when the queue lets go of it.
    shownWrapper = wrapper;
    notifications.pop_front();
    NX3::log(NX3::LogLevel::Info, kMissionManagerTag, "A mission banner rises at %1 s", formatSeconds(NX3::systemSeconds()));
    return true;
}

void MissionManager::timelineFinished(Timeline* timeline)
{
    // The slide plays on the panel, so the panel's parent is the wrapper to remove.
    BaseElement* wrapper = timeline->element ? timeline->element->parent : nullptr;
    if (wrapper)
        wrapper->markedForRemoval = true;
    // a banner already counted as ended (its screen was left) must not end the next one
    if (wrapper == shownWrapper.get())
        bannerEnded();
}

void MissionManager::bannerEnded()
{
    shownWrapper.reset();
    // With two banners waiting, the end of the first shows the second and the listeners hear
    // nothing until that one ends too.
    notificationShowing = showNextNotification();
    if (notificationShowing)
        return;
    const std::vector<MissionManagerDelegate*> walk = listeners;
    for (MissionManagerDelegate* listener : walk) {
        if (hasListener(listener))
            listener->missionNotificationsFinished();
    }
}

void MissionManager::tryShowNotification()
{
    // a banner whose screen was dropped or left mid-slide never finishes; without this every later one would wait
    if (notificationShowing && shownWrapper && shownWrapper->parent != notificationScreen()) {
        NX3::log(NX3::LogLevel::Info, kMissionManagerTag, "A mission banner's screen went away before it finished");
        // A wrapper that still has a parent sits on a screen that is no longer current and must be
        // taken off it. One without a parent was already dropped by its screen.
        if (shownWrapper->parent)
            shownWrapper->markedForRemoval = true;
        bannerEnded();
        // bannerEnded has already tried to show the next banner, so there is nothing left to do
        // this frame.
        return;
    }
    if (!notificationShowing)
        notificationShowing = showNextNotification();
}

void MissionManager::setWidgetEdition(ZString* edition, int32_t percent)
{
    if (!Preferences::instance)
        return;
    // The roll happens once per edition: as long as the stored text matches, the earlier result
    // stands, even if percent has changed. A null edition is treated as empty text, and with
    // nothing stored yet the roll is made in any case.
    ZString* stored = Preferences::instance->getStringForKey(key(kEditionKey), nullptr);
    const std::string wanted = edition ? edition->getUtf8String() : std::string();
    if (stored && stored->getUtf8String() == wanted)
        return;
    const auto draw = static_cast<int32_t>(GameRandom::below(101));
    widgetEnabled = draw < percent;
    Preferences::instance->setStringForKey(ZString::createWithStdString(wanted), key(kEditionKey), false);
    Preferences::instance->setBooleanForKey(widgetEnabled, key(kEnabledKey), false);
}

bool MissionManager::hasActiveMissions() const
{
    return std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m->isActive(); });
}

MissionInstance* MissionManager::getNearestMission() const
{
    MissionInstance* nearest = nullptr;
    for (const auto& mission : missions) {
        // The strict comparison keeps the earlier mission on a tie, which is the one from the
        // lower queue.
        if (mission->isActive() && (!nearest || mission->getRemainingTime() < nearest->getRemainingTime()))
            nearest = mission.get();
    }
    return nearest;
}

int64_t MissionManager::getNearestTimeout() const
{
    const MissionInstance* nearest = getNearestMission();
    return nearest ? nearest->getRemainingTime() : INT64_MAX;
}

std::optional<Rewards::Result> MissionManager::claimMissionReward(int32_t missionId,
                                                                  const std::optional<Rewards::Result>& given)
{
    for (const auto& mission : missions) {
        // Stops at the first match. An empty result means an unknown id, while a known mission
        // that cannot be paid returns a result of type 0, so callers must tell the two apart.
        if (mission->getData().id == missionId)
            return mission->claimReward(given);
    }
    return std::nullopt;
}
