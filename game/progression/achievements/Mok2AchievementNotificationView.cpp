/*
 * Builds the banner for a completed achievement and works through the framework's queue of them.
 * The fabric makes a view around the shared completion panel. showNotification acts on the head of
 * the queue, whichever view it is called on, and puts that head on the current screen with a slide
 * on its panel. When the slide ends, timelineFinished takes the view off the queue and asks the
 * next head to show itself, so banners follow one another.
 */
#include "game/progression/achievements/Mok2AchievementNotificationView.h"

#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/missions/NotificationContainer.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"

#include <string>

namespace {

constexpr int8_t kBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;
constexpr int32_t kScreenBottomEdge = 32;
constexpr int32_t kWholeScreen = 0;
// "Achievement unlocked!"
constexpr int32_t kSecondLine = 92;

} // namespace

// The panel hands its size back through width and height, and the view takes that size as its own.
// The panel carries kContainerName, by which showNotification finds it again. A null achievement
// gives an empty icon id.
Mok2AchievementNotificationView* Mok2AchievementNotificationView::initWithAchievement(Achievement* achievement)
{
    BaseElement::init();
    setAnchors(kBottomCentre, kBottomCentre);
    float width = 0.0f;
    float height = 0.0f;
    BaseElement* panel = createNotificationContainer(achievement ? achievement->iconResourceId : ResourceId(),
                                                     kSecondLine, getAchievementTitle(achievement), width, height,
                                                     kContainerName);
    setSize(width, height);
    ScreenSizeMgr::attachElement(this, kScreenBottomEdge, kWholeScreen);
    addChild(panel);
    return this;
}

void Mok2AchievementNotificationView::showNotification()
{
    View* screen = notificationScreen();
    // Without a screen the head stays queued, so a later call can still show it.
    if (!screen)
        return;
    AchievementNotificationView* head = Achievement::firstNotification();
    if (!head)
        return;
    BaseElement* panel = head->getChildWithName(ZString::createWithUtf8(kContainerName));
    if (!panel)
        return;
    if (panel->timelinesCount() > 0) {
        // it slides already (a menu screen came up meanwhile): its slide ends on its own
        Achievement::removeNotification(head);
        return;
    }
    Timeline* slide = notificationSlide(panel->x, head->height);
    // The slide reports to the head, which may be another view than this one, since
    // timelineFinished removes the object it is called on. The cast gives null for a head that is
    // no TimelineDelegate.
    slide->delegate = dynamic_cast<TimelineDelegate*>(head);
    panel->addTimelineAndPlay(slide);
    screen->addChild(head);
    NX3::log(NX3::LogLevel::Info, "Achievements", "An achievement banner rises at %1 s",
             std::to_string(NX3::systemSeconds()));
}

void Mok2AchievementNotificationView::timelineFinished(Timeline*)
{
    // held until the pool drains: the queue and the screen may both let go of it here
    retain();
    autorelease();
    NX3::log(NX3::LogLevel::Info, "Achievements", "An achievement banner leaves at %1 s",
             std::to_string(NX3::systemSeconds()));
    // Leaving the queue comes before asking for the next head; otherwise firstNotification could
    // return this view again.
    Achievement::removeNotification(this);
    if (AchievementNotificationView* next = Achievement::firstNotification())
        next->showNotification();
    markedForRemoval = true;
}

AchievementNotificationView* Mok2AchievementsNotificationFabric::createNotification(Achievement* achievement)
{
    auto* view = (new Mok2AchievementNotificationView())->initWithAchievement(achievement);
    // The creating reference goes to the pool, so whoever keeps the banner longer has to retain
    // it.
    view->autorelease();
    return view;
}
