/*
 * Builds a small shower of leaf images and reports when the last one has landed. Each leaf gets
 * its own timeline from the path table, with this object as the timeline's delegate. Starting
 * plays them all and counts them in m_falling; each finish counts one down, and zero is passed on
 * to the outer delegate. That delegate is kept as a plain pointer, without a retain.
 */
#include "game/effects/CloverLeafParticles.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/Timeline.h"

namespace {

// Where each leaf lands (pixels from the clover), how far it turns and how long it falls.
struct LeafPath {
    float dx = 0.0f, dy = 0.0f, degrees = 0.0f, time = 0.0f;
};
const LeafPath kLeafPaths[CloverLeafParticles::LEAF_COUNT] = {
    {-46.0f, 90.0f, -120.0f, 0.9f},
    {38.0f, 110.0f, 150.0f, 1.0f},
    {-18.0f, 130.0f, 200.0f, 1.1f},
    {56.0f, 80.0f, -90.0f, 0.8f},
};

// All three end frames share path.time, so a leaf turns fully transparent just as it lands. The
// first one moves from 0, 0 to -46, 90 and turns -120 degrees in 0.9 s.
Timeline* fallTimeline(const LeafPath& path)
{
    Timeline* fall = Timeline::createWithMaxKeyFrames(2);
    const uint8_t linear = KeyFrame::FRAME_TRANSITION_LINEAR;
    fall->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, linear, 0.0f));
    fall->addKeyFrame(KeyFrame::makePosition(path.dx, path.dy, KeyFrame::FRAME_TRANSITION_EASE_IN, path.time));
    fall->addKeyFrame(KeyFrame::makeRotation(0.0f, linear, 0.0f));
    fall->addKeyFrame(KeyFrame::makeRotation(path.degrees, linear, path.time));
    fall->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, linear, 0.0f));
    fall->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, linear, path.time));
    return fall;
}

} // namespace

CloverLeafParticles* CloverLeafParticles::createWithDelegate(ParticleSystemDelegate* delegate)
{
    auto* leaves = new CloverLeafParticles();
    leaves->initWithDelegate(delegate);
    leaves->autorelease();
    return leaves;
}

CloverLeafParticles* CloverLeafParticles::initWithDelegate(ParticleSystemDelegate* delegate)
{
    BaseElement::init();
    m_delegate = delegate;
    for (const LeafPath& path : kLeafPaths) {
        Image* leaf = Image::createWithQuad(IMG_CLOVER_leaf);
        leaf->setAnchorAndParentAnchor(BaseElement::CENTER);
        // Hidden until played; the first colour frame brings alpha to 1.
        leaf->color.a = 0.0f;
        Timeline* fall = fallTimeline(path);
        fall->delegate = this;
        leaf->addTimelineWithIndex(fall, 0);
        addChild(leaf);
    }
    return this;
}

void CloverLeafParticles::start()
{
    m_started = true;
    m_falling = 0;
    for (int32_t i = 0; i < childrenCount(); ++i) {
        if (BaseElement* leaf = getChild(i)) {
            leaf->playTimeline(0);
            ++m_falling;
        }
    }
    // With no leaf playing, no timeline would ever report, so the end is announced at once.
    if (m_falling == 0 && m_delegate)
        m_delegate->particleSystemFinished(nullptr);
}

void CloverLeafParticles::timelineFinished(Timeline* timeline)
{
    (void)timeline;
    // Four leaves count 3, 2, 1, 0 and report once; the first check ignores further finishes. The
    // delegate is passed null, so it cannot tell systems apart by the argument.
    if (m_falling > 0 && --m_falling == 0 && m_delegate)
        m_delegate->particleSystemFinished(nullptr);
}
