/*
 * Wraps one animation and plays its clips by number, following some with a successor on its own.
 * load must come first; the animation then stays hidden until show is called. The owner hears only
 * of finished clips that have no successor.
 */
#include "game/elements/GadgetClips.h"

#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

void GadgetClips::load(BaseElement* holder, int64_t resource, std::initializer_list<int32_t> repeating,
                       std::initializer_list<std::pair<int32_t, int32_t>> chains, TimelineDelegate* owner)
{
    m_chains = chains;
    m_owner = owner;
    m_animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(resource, true));
    if (!m_animation)
        return;
    for (int32_t clip : repeating)
        m_animation->setTimelineLoopTypeForClip(clip, Timeline::TIMELINE_REPLAY);
    m_animation->setTimelinesDelegate(this);
    m_animation->setAnchorAndParentAnchor(BaseElement::CENTER);
    m_animation->visible = false;
    holder->addChild(m_animation);
}

void GadgetClips::show()
{
    if (m_animation)
        m_animation->visible = true;
}

void GadgetClips::hide()
{
    if (m_animation)
        m_animation->visible = false;
}

void GadgetClips::play(int32_t clip)
{
    // Recorded even without an animation, so the requested clip is known although nothing is
    // drawn.
    m_clip = clip;
    if (!m_animation)
        return;
    m_animation->stopActiveTimelines();
    m_animation->playTimeline(clip);
}

int32_t GadgetClips::clipOf(Timeline* timeline) const
{
    // -1 stands for no animation or no timeline.
    return m_animation && timeline ? m_animation->getTimelineIndex(timeline) : -1;
}

// The first matching chain wins. With a chain from 1 to 2, the end of clip 1 starts clip 2
// silently, and the end of clip 2 reaches the owner.
void GadgetClips::timelineFinished(Timeline* timeline)
{
    const int32_t clip = clipOf(timeline);
    for (const auto& [from, to] : m_chains) {
        if (from == clip) {
            play(to);
            return;
        }
    }
    if (m_owner)
        m_owner->timelineFinished(timeline);
}

void playGadgetSound(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

void playAnimationClip(FlashAnimation* animation, int32_t clip)
{
    if (!animation)
        return;
    animation->stopActiveTimelines();
    animation->playTimeline(clip);
}
