/*
 * Runs a portal as a small state machine driven by the ends of animation clips. Arming it opens
 * the source parts around the scene's first character; a destination closes them, and when the
 * back part's closing clip ends, the target parts open at the stored point. The end of the
 * target's back clip hides the portal and starts a show request that was waiting. Since a missing
 * clip counts as finished at once, a whole sequence can run inside one call, so state and
 * destination are set before the clips are started.
 */
#include "game/elements/Teleport.h"

#include "game/effects/LevelEffects.h"
#include "game/elements/LoopingSounds.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <initializer_list>

namespace {

void play(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

// A part of the portal's element file; an empty animation when the bundle lacks it.
FlashAnimation* makePart(std::initializer_list<int32_t> clips)
{
    FlashAnimation* part = createShownAnimationParts(FL_TELEPORT, clips);
    return part ? part : FlashAnimation::create();
}

void setBlending(FlashAnimation* part, const char* layer, BlendingMode mode)
{
    if (BaseElement* child = part->getChildWithName(ZString::createWithCString(layer)))
        child->blendingMode = mode;
}

} // namespace

Teleport* Teleport::create(GameScene* scene)
{
    auto* teleport = new Teleport();
    teleport->initWith(scene);
    teleport->autorelease();
    return teleport;
}

Teleport* Teleport::initWith(GameScene* scene)
{
    BaseElement::init();
    m_scene = scene;
    m_showPending = false;
    m_sourceBack = makePart({CLIP_OPEN, CLIP_OPEN_IDLE, CLIP_CLOSE});
    m_sourceFront = makePart({CLIP_CLOSE_FRONT});
    m_sourceGlow = makePart({7, CLIP_GLOW_OPEN, CLIP_GLOW_CLOSE});
    m_targetBack = makePart({CLIP_TARGET_OPEN});
    m_targetFront = makePart({CLIP_TARGET_OPEN_FRONT});
    m_sourceBack->setTimelineLoopTypeForClip(CLIP_OPEN_IDLE, Timeline::TIMELINE_REPLAY);
    m_sourceBack->playTimeline(CLIP_OPEN_IDLE);
    setBlending(m_sourceBack, "light", BLENDING_ADDITIVE);
    setBlending(m_targetBack, "light", BLENDING_ADDITIVE);
    setBlending(m_sourceFront, "light", BLENDING_ADD);
    setBlending(m_targetFront, "light", BLENDING_ADD);
    setBlending(m_sourceGlow, "more_light", BLENDING_ADD);
    // Every part starts disabled: showPortal enables the source's back and glow, closeSource its
    // front, and the end of a travel's closing clip the two targets.
    for (FlashAnimation* part : {m_sourceBack, m_sourceFront, m_targetBack, m_targetFront, m_sourceGlow}) {
        part->setTimelinesDelegate(this);
        addChild(part);
        part->setEnabled(false);
    }
    m_state = HIDDEN;
    return this;
}

void Teleport::dealloc()
{
    // A part that something else still retains must not keep a pointer to this object. The parts
    // are null when initWith never ran.
    for (FlashAnimation* part : {m_sourceBack, m_sourceFront, m_targetBack, m_targetFront, m_sourceGlow}) {
        if (part)
            part->setTimelinesDelegate(nullptr);
    }
    BaseElement::dealloc();
}

// A missing clip leads straight into clipFinished, which may call back here, so callers start last
// the clip whose end moves the state on.
void Teleport::playClip(FlashAnimation* part, int32_t clip)
{
    // without the element file a clip ends at once, so the power-up still works
    if (!part->getTimeline(clip)) {
        clipFinished(part, clip);
        return;
    }
    part->playTimeline(clip);
}

void Teleport::showPortal()
{
    // Armed counts as busy too: a second request then waits for a travel to finish. Repeated
    // requests collapse into one, as only a flag is kept.
    if (m_state != HIDDEN) {
        m_showPending = true;
        return;
    }
    m_state = ARMED;
    m_sourceBack->setEnabled(true);
    m_sourceGlow->setEnabled(true);
    play(SND_SUPERPOWERS_TELEPORT_ON);
    playClip(m_sourceGlow, CLIP_GLOW_OPEN);
    playClip(m_sourceBack, CLIP_OPEN);
}

void Teleport::closeSource()
{
    m_sourceFront->setEnabled(true);
    m_sourceBack->stopActiveTimelines();
    m_sourceFront->stopActiveTimelines();
    playClip(m_sourceFront, CLIP_CLOSE_FRONT);
    playClip(m_sourceGlow, CLIP_GLOW_CLOSE);
    // The back part comes last because the end of this clip opens the target or completes the
    // cancel, possibly before this call returns.
    playClip(m_sourceBack, CLIP_CLOSE);
}

bool Teleport::teleportTo(float x, float y)
{
    if (m_state != ARMED)
        return false;
    // The targets stay enabled after an earlier travel and both passes show them while travelling,
    // so a zero scale hides them until the source has closed.
    m_targetBack->setScale(0.0f);
    m_targetFront->setScale(0.0f);
    m_destinationX = x;
    m_destinationY = y;
    m_state = TRAVELLING;
    closeSource();
    return true;
}

void Teleport::cancel()
{
    LoopingSounds::instance()->stop(SND_SUPERPOWERS_TELEPORT_IDLE);
    m_showPending = false;
    m_state = CANCELLING;
    closeSource();
}

void Teleport::timelineFinished(Timeline* timeline)
{
    if (auto* part = timeline ? dynamic_cast<FlashAnimation*>(timeline->element) : nullptr)
        clipFinished(part, part->getTimelineIndex(timeline));
}

// Only clips of the two back parts have consequences here. The state is tested along with the
// clip, since the same closing clip ends either a travel or a cancel.
void Teleport::clipFinished(FlashAnimation* part, int32_t clip)
{
    if (part == m_sourceBack) {
        if (m_state == ARMED && clip == CLIP_OPEN) {
            LoopingSounds::instance()->play(SND_SUPERPOWERS_TELEPORT_IDLE);
            playClip(m_sourceBack, CLIP_OPEN_IDLE);
        } else if (m_state == TRAVELLING && clip == CLIP_CLOSE) {
            for (FlashAnimation* target : {m_targetBack, m_targetFront}) {
                target->setScale(1.0f);
                target->setEnabled(true);
                target->setPosition(m_destinationX, m_destinationY);
            }
            LoopingSounds::instance()->stop(SND_SUPERPOWERS_TELEPORT_IDLE);
            play(SND_SUPERPOWERS_TELEPORT_OFF);
            playClip(m_targetFront, CLIP_TARGET_OPEN_FRONT);
            playClip(m_targetBack, CLIP_TARGET_OPEN);
        } else if (m_state == CANCELLING && clip == CLIP_CLOSE) {
            m_state = HIDDEN;
        }
    } else if (part == m_targetBack && clip == CLIP_TARGET_OPEN) {
        // This must come before showPortal, which in any other state would only set the pending
        // flag again.
        m_state = HIDDEN;
        if (m_showPending) {
            m_showPending = false;
            showPortal();
        }
    }
}

void Teleport::update(float delta)
{
    ZArray<BaseElement>* characters = m_scene ? m_scene->getList(GameScene::GUBBOS) : nullptr;
    BaseElement* character = characters && characters->count() > 0 ? characters->objectAtIndex(0) : nullptr;
    // a level without the character leaves the portal frozen
    if (!character)
        return;
    if (m_state == ARMED || m_state == TRAVELLING) {
        for (FlashAnimation* part : {m_sourceBack, m_sourceFront, m_sourceGlow})
            part->setPosition(character->x, character->y);
    }
    BaseElement::update(delta);
}

// Both passes draw the same children, so visibility selects those of each. Armed, the back pass
// shows the source's back and the front pass its glow; travelling or cancelling adds the target's
// back to the first and both front parts to the second.
void Teleport::setPassVisibility(bool front)
{
    if (m_state > CANCELLING)
        return;
    const bool open = m_state != HIDDEN;
    const bool moving = m_state == TRAVELLING || m_state == CANCELLING;
    m_sourceBack->visible = !front && open;
    m_targetBack->visible = !front && moving;
    m_sourceFront->visible = front && moving;
    m_targetFront->visible = front && moving;
    m_sourceGlow->visible = front && open;
}

void Teleport::drawBack()
{
    setPassVisibility(false);
    BaseElement::draw();
}

void Teleport::drawFront()
{
    setPassVisibility(true);
    BaseElement::draw();
}
