/*
 * Plays the full-screen thank-you after a purchase and removes it when the clip ends. sayThanks
 * creates and shows the popup; init starts the clip, prepares the particles and schedules their
 * burst. The end of timeline 0, or a scheduled callback when there is no clip, leads to
 * timelineFinished, which tells the delegate once and marks the popup for removal.
 */
#include "game/store/screen/ThanksPopup.h"

#include "game/store/screen/StoreFaces.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kThanksText = 204;
constexpr int32_t kBlendOneMinusSourceAlpha = 1;

} // namespace

ThanksParticles* ThanksParticles::initWithDuration(float t)
{
    initWithTotalParticlesAndQuad(IMG_THANKS_particle_1, IMG_THANKS_particle_2, kCount);
    // With t = 2, duration is 1.5 and each life is 1.5 give or take 0.5, so the longest-lived
    // particle lasts exactly t.
    duration = 0.75f * t;
    life = 0.75f * t;
    lifeVariance = 0.25f * t;
    // No particles come from a steady rate; all of them come from the startSystem call in the
    // popup.
    emissionRate = 0.0f;
    positionVariance = Vector{30.0f, 30.0f};
    angle = -90.0f;
    angleVariance = 20.0f;
    speed = 500.0f;
    speedVariance = 100.0f;
    gravity = Vector{0.0f, 500.0f};
    rotation = 0.0f;
    rotationVariance = 60.0f;
    startSize = Vector{0.45f, 0.45f};
    startSizeVariance = Vector{0.25f, 0.25f};
    uniformSizeVariance = true;
    endSize = Vector{0.5f, 0.5f};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    blendingMode = kBlendOneMinusSourceAlpha;
    return this;
}

void ThanksParticles::updateParticleLocation(Particle& particle, int32_t index)
{
    Particles::updateParticleLocation(particle, index);
    // about full brightness at birth, nothing well before the particle dies
    const float left = duration > 0.0f ? std::max(particle.timeToLive, 0.0f) * 2.0f / duration : 0.0f;
    // With a duration of 1.5, a particle with 1.5 left gives 2, and 2 to the power 0.4 less 0.3 is
    // about 1.02; with 0.75 left the level is 0.7. The guard on duration avoids dividing by zero.
    const float level = std::pow(left, 0.4f) - 0.3f;
    particle.color = RGBAColor{level, level, level, level};
}

ThanksPopup* ThanksPopup::sayThanks(PopupDelegate* delegate)
{
    auto* popup = new ThanksPopup();
    popup->autorelease();
    popup->init();
    // Set after init, which is early enough because init only schedules the finish of a missing
    // clip and does not call it directly.
    popup->delegate = delegate;
    popup->show();
    popup->scheduleCallback([] { playStoreSound(SND_STORE_F2P_REWARD); }, 0.0f, false);
    return popup;
}

ThanksPopup* ThanksPopup::init()
{
    BaseElement::init();
    backKeyMode = BACK_KEY_SWALLOWED;
    modal = true;
    // Falls back to 640 by 960 while the screen size is not yet known, so the popup never has an
    // empty area.
    setSize(ScreenSizeMgr::fullWidth > 0.0f ? ScreenSizeMgr::fullWidth : 640.0f,
            ScreenSizeMgr::fullHeight > 0.0f ? ScreenSizeMgr::fullHeight : 960.0f);
    setAnchorAndParentAnchor(CENTER);

    FlashAnimation* figure = FlashAnimation::createFromResourceWithChildren(FL_THANKS, {0});
    if (!figure)
        figure = FlashAnimation::create();
    animation = figure;
    figure->setAnchorAndParentAnchor(CENTER);
    figure->setTimelinesDelegate(this);
    addChild(figure);
    Timeline* clip = figure->getTimeline(0);
    const float length = clip ? clip->getLength() : 0.0f;
    if (clip)
        figure->playTimeline(0);
    else // nothing to wait for: leave at the next update
        scheduleCallback([this] { timelineFinished(nullptr); }, 0.0f, false);

    particles = new ThanksParticles();
    particles->autorelease();
    // The particles get the time left after the burst: a clip of 2.4667 gives 2. The floor of 0.1
    // keeps their duration positive when the clip is short or missing.
    particles->initWithDuration(std::max(length - kBurstTime, 0.1f));
    particles->setAnchorAndParentAnchor(CENTER);
    particles->setPosition(320.0f, 480.0f);
    addChild(particles);
    // Starts the system with all 24 particles and stops it at once, so that no more are emitted
    // while those already out live on.
    scheduleCallback([this] { particles->startSystem(ThanksParticles::kCount); particles->stopSystem(); }, kBurstTime,
                     false);

    if (BaseElement* holder = findFacePart(figure, "_text")) {
        TextLabelBuilder builder(ResourceId(STR_MENU, kThanksText));
        builder.setOption().setColor(0.396f, 0.161f, 0.071f, 1.0f).setMaxSize(Image::getQuadSize(IMG_THANKS_M_text));
        addCentered(holder, builder.build());
    }
    return this;
}

void ThanksPopup::timelineFinished(Timeline* timeline)
{
    // Ends of other timelines are ignored. Null comes from the callback for a missing clip and
    // passes this check.
    if (timeline && (!animation || animation->getTimeline(0) != timeline))
        return;
    if (markedForRemoval)
        return;
    // The member is cleared before the call, so if the delegate causes this method to run again,
    // it is not told twice.
    if (PopupDelegate* told = delegate) {
        delegate = nullptr;
        told->popupDismissed(this);
    }
    markedForRemoval = true;
}
