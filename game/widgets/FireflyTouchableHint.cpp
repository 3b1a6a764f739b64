/*
 * Draws a touchable hint as a firefly with a trail of dust. The action picks the first clip, and
 * `timelineFinished` carries on from there: a tap hint appears and then idles in a loop, a swipe
 * hint repeats its pass with a burst of dust after each one, and the still clip leads to nothing
 * further. The dust is created even when the firefly's art is missing.
 */
#include "game/widgets/FireflyTouchableHint.h"

#include "game/widgets/HintParticles.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

#include <numbers>

namespace {

constexpr uint8_t kFireflyTouchableHintReplay = 1;
constexpr int8_t kAdditive = 3;
enum Clip : int32_t { kInnerLoop = 0, kSwipePass = 1, kIdle = 2, kAppear = 3, kStill = 6 };

const char* const kAdditiveLayers[] = {"add_glow",   "fx_spiral",  "star_glow",  "hint_glow",  "sparkle_01",
                                       "sparkle_02", "sparkle_03", "sparkle_04", "sparkle_05", "sparkle_06",
                                       "sparkle_07", "sparkle_08", "sparkle_09", "sparkle_10", "sparkle_11"};

// A layer missing from the art is skipped, so the names need not all exist.
void makeAdditive(BaseElement* animation, const char* name)
{
    if (BaseElement* layer = animation->getChildWithName(ZString::createWithUtf8(name)))
        layer->blendingMode = kAdditive;
}

// Null when the resource gives no copy or the copy is not a `FlashAnimation`; both callers check
// for it.
FlashAnimation* fireflyCopy()
{
    return dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_FIREFLY, true));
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
    // The base comes first, since `createFirefly` reads the hint's action and position.
    TouchableHint::initWith(radius, position, newAction);
    createFirefly(angle);
    return this;
}

void FireflyTouchableHint::createFirefly(float angle)
{
    animation = fireflyCopy();
    if (!animation) {
        NX3::log(NX3::LogLevel::Warning, "FireflyTouchableHint", "The firefly is not loaded: the hint shows dust only");
    } else {
        for (const char* name : kAdditiveLayers)
            makeAdditive(animation, name);
        animation->setAnchors(CENTER, CENTER);
        // Set before any clip plays, because the end of a clip is what moves the firefly to its
        // next one.
        animation->setTimelinesDelegate(this);
        addChild(animation);
        // the inner glow loops on its own inside the firefly
        BaseElement* holder = animation->getChildWithName(ZString::createWithUtf8("_container"));
        // A second copy of the same firefly, made only when there is a container to hold it. It
        // gets no delegate here, so its loop does not drive `timelineFinished`.
        if (FlashAnimation* inner = holder ? fireflyCopy() : nullptr) {
            makeAdditive(inner, "add_glow");
            inner->setTimelineLoopTypeForClip(kInnerLoop, kFireflyTouchableHintReplay);
            inner->playTimeline(kInnerLoop);
            inner->setAnchors(CENTER, CENTER);
            inner->independentTimelines = false;
            holder->addChild(inner);
        }
        if (action == Tap) {
            animation->playTimeline(kAppear);
        } else if (action == Swipe) {
            // The angle arrives in radians and rotation is in degrees, with a quarter turn added:
            // 0 gives 90 and pi / 2 gives 180.
            animation->rotation = angle * 180.0f / std::numbers::pi_v<float> + 90.0f;
            animation->playTimeline(kSwipePass);
        } else if (action == Nothing) {
            animation->playTimeline(kStill);
        }
    }
    particles = createParticles();
    addChild(particles);
}

HintParticles* FireflyTouchableHint::createParticles()
{
    HintParticles* dust = HintParticles::alloc();
    dust->autorelease();
    const Vector at = getPosition();
    return dust->initAt(at.x, at.y);
}

void FireflyTouchableHint::timelineFinished(Timeline* timeline)
{
    if (!animation)
        return;
    // The index tells which clip has ended; those not handled below need no follow-up.
    const int32_t index = animation->getTimelineIndex(timeline);
    if (index == kAppear) {
        animation->setTimelineLoopTypeForClip(kIdle, kFireflyTouchableHintReplay);
        animation->playTimeline(kIdle);
    } else if (index == kSwipePass) {
        // Restarted by hand instead of set to replay, so that every finished pass comes through
        // here and can emit its burst.
        animation->playTimeline(kSwipePass);
        if (particles)
            particles->emitParticles(HintParticles::kBurst);
    }
}
