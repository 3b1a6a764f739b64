#include "game/widgets/TouchableHint.h"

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
    if (BaseElement* child = element ? element->getChildWithName(ZString::createWithCString(name)) : nullptr)
        child->blendingMode = kAdditive;
}

} // namespace

TouchableHint* TouchableHint::initWith(float radius, const Vector& position, Action newAction)
{
    hitTest = [this, radius](float px, float py) {
        return std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) < radius;
    };
    action = newAction;
    entered = false;
    CircleElement::init();
    width = 0.0f;
    height = 0.0f;
    setAnchorAndParentAnchor(CENTER);
    setPosition(position.x, position.y);
    passColorToChildren = false;
    filled = 0;
    return this;
}

int32_t TouchableHint::onTouchDown(float px, float py)
{
    touchDown = true;
    if (action == TAP)
        return hitTest(px, py) ? 3 : 0;
    return action == SWIPE || action == NONE ? 0 : 6;
}

int32_t TouchableHint::onTouchMove(float px, float py)
{
    if (action == TAP || action == NONE)
        return 0;
    if (action != SWIPE)
        return 5;
    if (hitTest(px, py)) {
        entered = true;
        return 0;
    }
    return entered ? 2 : 0;
}

int32_t TouchableHint::onTouchUp(float px, float py)
{
    const bool wasDown = touchDown;
    touchDown = false;
    if (action == NONE)
        return 0;
    if (action != TAP && action != SWIPE)
        return 4;
    if (hitTest(px, py) || (action == SWIPE && entered))
        return 1;
    return wasDown ? 4 : 0;
}

FingerTouchableHint* FingerTouchableHint::alloc()
{
    return new FingerTouchableHint();
}

TouchableHint* FingerTouchableHint::initWith(float radius, const Vector& position, Action newAction)
{
    TouchableHint::initWith(radius, position, newAction);
    createFinger();
    return this;
}

void FingerTouchableHint::createFinger()
{
    animation = FlashAnimation::createFromResource(FL_TUTOR, true, {0});
    if (!animation)
        animation = BaseElement::create();
    animation->setAnchorAndParentAnchor(CENTER);
    if (auto* flash = dynamic_cast<FlashAnimation*>(animation))
        flash->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_REPLAY);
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

FireflyTouchableHint* FireflyTouchableHint::alloc()
{
    return new FireflyTouchableHint();
}

FireflyTouchableHint* FireflyTouchableHint::initWith(Action newAction, float radius, const Vector& position, float angle)
{
    TouchableHint::initWith(radius, position, newAction);
    createFirefly(angle);
    return this;
}

void FireflyTouchableHint::createFirefly(float angle)
{
    animation = FlashAnimation::createCopyOfResource(FL_FIREFLY, true);
    if (!animation)
        animation = BaseElement::create();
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
    if (action == TAP) {
        animation->playTimeline(3);
    } else if (action == SWIPE) {
        animation->rotation = angle * 180.0f / static_cast<float>(M_PI) + 90.0f;
        animation->playTimeline(1);
    } else if (action == NONE) {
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
            particles->emitParticles(10);
    }
}
