#include "game/widgets/FireflyTouchableHint.h"

#include "game/widgets/HintParticles.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <cmath>

namespace {

const int8_t kAdditive = 3;
const char* const kAdditiveParts[] = {"add_glow",   "fx_spiral",  "star_glow",  "hint_glow",  "sparkle_01",
                                      "sparkle_02", "sparkle_03", "sparkle_04", "sparkle_05", "sparkle_06",
                                      "sparkle_07", "sparkle_08", "sparkle_09", "sparkle_10", "sparkle_11"};

void setAdditive(BaseElement* element, const char* name)
{
    if (BaseElement* child = element->getChildWithName(ZString::createWithCString(name)))
        child->blendingMode = kAdditive;
}

} // namespace

FireflyTouchableHint* FireflyTouchableHint::alloc()
{
    auto* hint = new FireflyTouchableHint();
    hint->autorelease();
    return hint;
}

FireflyTouchableHint* FireflyTouchableHint::initWith(int32_t newAction, float radius, Vector position, float angle)
{
    TouchableHint::initWith(radius, position, newAction);
    createFirefly(angle);
    return this;
}

void FireflyTouchableHint::createFirefly(float angle)
{
    BaseElement* copy = FlashAnimation::createCopyOfResource(FL_FIREFLY, true);
    animation = copy ? copy : BaseElement::create();
    for (const char* name : kAdditiveParts)
        setAdditive(animation, name);
    animation->setAnchorAndParentAnchor(CENTER);
    if (auto* flash = dynamic_cast<FlashAnimation*>(animation))
        flash->setTimelinesDelegate(this);
    addChild(animation);
    BaseElement* container = animation->getChildWithName(ZString::createWithCString("_container"));
    auto* loop = container ? dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_FIREFLY, true)) : nullptr;
    if (loop) {
        setAdditive(loop, "add_glow");
        loop->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_REPLAY);
        loop->playTimeline(0);
        loop->setAnchorAndParentAnchor(CENTER);
        container->addChild(loop);
    }
    if (action == Tap) {
        animation->playTimeline(3);
    } else if (action == Swipe) {
        animation->rotation = angle * 180.0f / static_cast<float>(M_PI) + 90.0f;
        animation->playTimeline(1);
    } else if (action == Nothing) {
        animation->playTimeline(6);
    }
    particles = HintParticles::alloc();
    particles->initAt(x, y);
    particles->autorelease();
    addChild(particles);
}

void FireflyTouchableHint::timelineFinished(Timeline* timeline)
{
    const int32_t index = animation ? animation->getTimelineIndex(timeline) : -1;
    if (index == 3) {
        if (auto* flash = dynamic_cast<FlashAnimation*>(animation))
            flash->setTimelineLoopTypeForClip(2, Timeline::TIMELINE_REPLAY);
        animation->playTimeline(2);
    } else if (index == 1) {
        animation->playTimeline(1);
        if (particles)
            particles->emitParticles(HintParticles::kBurst);
    }
}
