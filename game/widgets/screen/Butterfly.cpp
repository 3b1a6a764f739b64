/*
 * Chains the clips of one flash animation: takeOff starts the first, timelineFinished leads on to
 * the flight and then to sitting, and land plays the last. While flying is 1, update pins the
 * animation to the banner's hook every frame.
 */
#include "game/widgets/screen/Butterfly.h"

#include "game/widgets/screen/HookButton.h"
#include "game/widgets/screen/PromoBanner.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr uint8_t kReplay = 1;

bool isPlaying(BaseElement* element, int32_t clip)
{
    Timeline* timeline = element->getTimeline(clip);
    return timeline && timeline->state == Timeline::TIMELINE_PLAYING;
}

} // namespace

Butterfly* Butterfly::initWith(PromoBanner* owner)
{
    BaseElement::init();
    // The cast gives null both for a missing copy and for one of another type; either way an empty
    // animation takes its place, so the other methods need no null check.
    auto* copy = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_BUTTERFLY, true));
    animation = copy ? copy : FlashAnimation::create();
    // the marker is the spot that sits on the hook
    if (BaseElement* marker = animation->getChildWithName(ZString::createWithUtf8("marker"))) {
        const Vector at = marker->getPosition();
        // Puts the marker at (-20, -90) from the animation's position: a marker at (30, 10) gives
        // a shift of (-50, -100).
        animation->translateX = -20.0f - at.x;
        animation->translateY = -90.0f - at.y;
    }
    animation->setRotationCenter(-animation->width / 2.0f, -animation->height / 2.0f);
    animation->setEnabled(false);
    animation->setTimelinesDelegate(this);
    addChild(animation);
    passTransformationsToChildren = false;
    banner = owner;
    flying = 0;
    return this;
}

void Butterfly::takeOff()
{
    animation->setEnabled(true);
    animation->stopActiveTimelines();
    animation->playTimeline(TAKE_OFF);
    flying = 1;
}

void Butterfly::land()
{
    // A call during take-off or fly-in is dropped and flying stays 1.
    if (!isPlaying(animation, SIT))
        return;
    // Sitting copied the hook's tilt, and update no longer touches the rotation once flying is 0,
    // so it is straightened here.
    animation->rotation = 0.0f;
    animation->stopActiveTimelines();
    animation->playTimeline(LAND);
    flying = 0;
}

void Butterfly::timelineFinished(Timeline* timeline)
{
    const int32_t index = animation->getTimelineIndex(timeline);
    if (index == TAKE_OFF) {
        animation->playTimeline(FLY_IN);
    } else if (index == FLY_IN) {
        animation->setTimelineLoopTypeForClip(SIT, kReplay);
        animation->playTimeline(SIT);
    }
}

void Butterfly::update(float delta)
{
    BaseElement::update(delta);
    if (flying != 1 || !banner || !banner->getHook())
        return;
    HookButton* hook = banner->getHook();
    animation->setPosition(hook->x, hook->y);
    animation->rotation = isPlaying(animation, SIT) ? hook->rotation : 0.0f;
}
