#include "game/widgets/FingerTouchableHint.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

FingerTouchableHint* FingerTouchableHint::alloc()
{
    auto* hint = new FingerTouchableHint();
    hint->autorelease();
    return hint;
}

TouchableHint* FingerTouchableHint::initWith(float radius, Vector position, int32_t newAction)
{
    TouchableHint::initWith(radius, position, newAction);
    createFinger();
    return this;
}

void FingerTouchableHint::createFinger()
{
    FlashAnimation* finger = FlashAnimation::createFromResource(FL_TUTOR, true, {0});
    animation = finger ? static_cast<BaseElement*>(finger) : BaseElement::create();
    animation->setAnchorAndParentAnchor(CENTER);
    if (finger)
        finger->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_REPLAY);
    animation->playTimeline(0);
    animation->stopActiveTimelines();
    addChild(animation);
    startDelay = 0.5f;
}

void FingerTouchableHint::update(float delta)
{
    BaseElement::update(delta);
    if (startDelay == -1.0f)
        return;
    startDelay -= delta;
    if (startDelay < 0.0f) {
        animation->playTimeline(0);
        startDelay = -1.0f;
    }
}
