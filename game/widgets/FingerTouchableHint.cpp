/*
 * Adds a looping finger animation to a touchable hint and holds it back for a short delay.
 * `createFinger` poses the finger and sets the countdown, and `update` runs it down and starts the
 * clip once.
 */
#include "game/widgets/FingerTouchableHint.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/FlashAnimation.h"

namespace {

constexpr float kStartDelay = 0.5f;
constexpr uint8_t kReplay = 1;

} // namespace

FingerTouchableHint* FingerTouchableHint::alloc()
{
    auto* hint = new FingerTouchableHint();
    hint->autorelease();
    return hint;
}

FingerTouchableHint* FingerTouchableHint::initWith(float radius, Vector position, int32_t newAction)
{
    TouchableHint::initWith(radius, position, newAction);
    createFinger();
    return this;
}

void FingerTouchableHint::createFinger()
{
    startDelay = kStartDelay;
    animation = createAnimationParts(FL_TUTOR, {0});
    if (!animation) {
        NX3::log(NX3::LogLevel::Warning, "FingerTouchableHint", "The tutorial finger is not loaded: the hint is bare");
        return;
    }
    animation->setAnchors(CENTER, CENTER);
    animation->setTimelineLoopTypeForClip(0, kReplay);
    // played and stopped at once, so the finger waits on its first pose
    animation->playTimeline(0);
    animation->stopActiveTimelines();
    addChild(animation);
}

void FingerTouchableHint::update(float delta)
{
    TouchableHint::update(delta);
    // Exactly -1 marks a finger already started, so the clip is not restarted every frame.
    if (startDelay == -1.0f)
        return;
    startDelay -= delta;
    // From 0.5 with steps of 0.2 the delay goes 0.3, 0.1, -0.1 and the finger starts on the third
    // update. The countdown ends the same way without an animation.
    if (startDelay < 0.0f) {
        if (animation)
            animation->playTimeline(0);
        startDelay = -1.0f;
    }
}
