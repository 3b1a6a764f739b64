/*
 * Plays the clip chosen by the power-up's kind from a copy of the announcement animation, and
 * marks the popup for removal when a timeline of that copy ends.
 */
#include "game/level/hud/PowerupPopup.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/PopupDelegate.h"

int32_t PowerupPopup::timelineOfKind(int32_t kind)
{
    // by kind 1 candy rain to 5 bombs; the announcement's timeline 3 is not used
    const int32_t timelines[] = {1, 0, 2, 5, 4};
    // Kind 1 plays timeline 1, kind 2 timeline 0 and kind 5 timeline 4; kinds 0 and 6 give -1.
    return kind >= 1 && kind <= 5 ? timelines[kind - 1] : -1;
}

PowerupPopup* PowerupPopup::initWith(int32_t kind)
{
    BaseElement::init();
    delegate = nullptr;
    setAnchors(CENTER, CENTER);
    auto* copy = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_POWERUP, true));
    FlashAnimation* announcement = copy ? copy : FlashAnimation::create();
    announcement->setAnchors(CENTER, CENTER);
    announcement->setTimelinesDelegate(this);
    setSize(announcement->width, announcement->height);
    addChild(announcement);
    animation = announcement;
    if (const int32_t timeline = timelineOfKind(kind); timeline >= 0)
        announcement->playTimeline(timeline);
    return this;
}

void PowerupPopup::timelineFinished(Timeline*)
{
    if (PopupDelegate* told = delegate) {
        // Cleared before the call, so a second timeline end, even one during the call, does not
        // report the dismissal twice.
        delegate = nullptr;
        told->popupDismissed(this);
    }
    markedForRemoval = true;
}
