/*
 * Drives a creature that holds ropes, makes a sound at random intervals when idle and leaves after
 * a fright. scare() changes the body, type and clips at once but only flags the ropes, which the
 * next update() cuts. The end of a body clip sets ANIMATION_DONE, and the following update() turns
 * that into GONE and asks the scene for removal. Leaving the screen leads to GONE from the other
 * states too.
 */
#include "game/elements/Booka.h"

#include "game/elements/GadgetClips.h"

#include "game/elements/Rope.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cmath>

namespace {

/// A centred copy of the booka's animation with the clip looping, or null when it is not loaded.
FlashAnimation* loopingAnimation(int32_t clip)
{
    auto* animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_BOOKA, true));
    if (!animation)
        return nullptr;
    animation->setAnchorAndParentAnchor(BaseElement::CENTER);
    // The clip has to repeat: timelineFinished() does not check which clip ended, so an idle clip
    // that finished would send the booka away.
    animation->setTimelineLoopTypeForClip(clip, Timeline::TIMELINE_REPLAY);
    animation->playTimeline(clip);
    return animation;
}

} // namespace

Booka* Booka::create(GameScene* scene, ZDictionary* attributes)
{
    auto* booka = new Booka();
    booka->initWith(scene, attributes);
    booka->autorelease();
    return booka;
}

Booka* Booka::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    setBody(createBodyFromAttributes(world, designWith(attributes)));
    type = TYPE_BOOKA;

    BaseElement* container = BaseElement::create();
    container->setAnchorAndParentAnchor(BaseElement::CENTER);
    m_holdingContainer = BaseElement::create();
    m_holdingContainer->setAnchorAndParentAnchor(BaseElement::CENTER);
    // Timeline 0 of the container fades the holding pose from opaque to clear in half a second.
    // detachRope() plays it when no rope is left.
    Timeline* fade = Timeline::createWithMaxKeyFrames(2);
    fade->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    fade->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, HOLD_FADE));
    m_holdingContainer->addTimelineWithIndex(fade, 0);
    m_holdingContainer->setEnabled(false);

    m_bodyAnimation = loopingAnimation(CLIP_IDLE);
    if (m_bodyAnimation) {
        container->addChild(m_bodyAnimation);
        // Only the body animation reports to this object, so the end of a holding clip does not
        // change the state.
        m_bodyAnimation->setTimelinesDelegate(this);
    }
    m_holdingAnimation = loopingAnimation(CLIP_HOLDING);
    if (m_holdingAnimation)
        m_holdingContainer->addChild(m_holdingAnimation);
    // The container exists even when the animation is not loaded, which lets attachRope() and
    // detachRope() use it without a check.
    container->addChild(m_holdingContainer);
    setView(container);

    m_state = IDLE;
    drawIdleTimer();
    return this;
}

void Booka::dealloc()
{
    m_ropes.clear();
    SingleBodyObject::dealloc();
}

ZDictionary* Booka::getDesign()
{
    return scene ? scene->getDesign("booka") : nullptr;
}

void Booka::drawIdleTimer()
{
    // The whole part picks the second and the quotient by 2^32 adds a fraction. A draw of 3 and a
    // next() of 2147483648 give 4 + 3 + 0.5 = 7.5 seconds.
    m_idleTimer = 4.0f + static_cast<float>(GameRandom::below(7)) + static_cast<float>(GameRandom::next()) / 4294967296.0f;
}

void Booka::attachRope(Rope* rope)
{
    // Tested before the rope is added, so only the first rope starts the pose and further ones
    // leave it running.
    if (m_ropes.empty()) {
        m_holdingContainer->setEnabled(true);
        if (m_holdingAnimation)
            m_holdingAnimation->playTimeline(CLIP_HOLDING);
    }
    m_ropes.push_back(rope);
}

bool Booka::detachRope(Rope* rope)
{
    if (m_state == GONE)
        return false;
    // Removes every entry equal to the rope and does nothing for one that is not listed.
    m_ropes.erase(std::remove(m_ropes.begin(), m_ropes.end(), rope), m_ropes.end());
    if (m_ropes.empty())
        m_holdingContainer->playTimeline(0);
    return false;
}

void Booka::update(float delta)
{
    SingleBodyObject::update(delta);
    if (m_state != GONE && isOffScreen(40)) {
        // GONE is set along with the request, so neither this branch nor the one for
        // ANIMATION_DONE asks for removal again.
        m_state = GONE;
        if (scene)
            scene->scheduleRemoval(this);
    }
    if (m_state == IDLE) {
        m_idleTimer -= delta;
        if (m_idleTimer <= 0.0f) {
            playGadgetSound(SND_CHARACTER_BOOKA_IDLE_01);
            drawIdleTimer();
        }
    } else if (m_state == ANIMATION_DONE) {
        m_state = GONE;
        if (scene)
            scene->scheduleRemoval(this);
    }
    // Runs after the state changes above. If the booka is already GONE, the links are still cut,
    // but detachRope() returns early and the list keeps its entries until dealloc().
    if (m_releaseRopes) {
        letRopesGo();
        m_releaseRopes = false;
    }
}

void Booka::letRopesGo()
{
    // A copy, because detachRope() erases from m_ropes while the loop runs.
    const std::vector<Rope*> ropes = m_ropes;
    for (Rope* rope : ropes) {
        // the rope's link at this booka's end goes; the rope keeps the rest
        const int32_t last = rope->getLinkCount() - 1;
        if (last < 0)
            continue;
        // A rope of five links is cut at link 0 if its first body is this booka's, otherwise at
        // link 4.
        const int32_t end = rope->getBody(0) == body ? 0 : last;
        if (b2Joint* link = rope->getLink(end)) {
            // The rope is told first, while the joint it is handed still exists.
            rope->jointWillBeDestroyed(link);
            destroyJointChecked(world, link);
        }
        detachRope(rope);
    }
}

void Booka::scare()
{
    m_releaseRopes = true;
    // Nothing clears this flag, so from now on loadState() ignores recorded states and cannot undo
    // the fright.
    m_skipStateLoad = true;
    playGadgetSound(SND_CHARACTER_BOOKA_SCARE_01);
    playAnimationClip(m_holdingAnimation, CLIP_HOLDING_FRIGHT);
    playAnimationClip(m_bodyAnimation, CLIP_FRIGHT);
    if (body) {
        if (b2Fixture* fixture = body->GetFixtureList())
            fixture->SetSensor(true);
        if (body->GetType() != b2_staticBody)
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // y grows downwards: up, at most 20 degrees off the vertical
        const float theta = (static_cast<float>(GameRandom::below(41)) - 110.0f) * static_cast<float>(M_PI) / 180.0f;
        if (body->GetType() == b2_dynamicBody)
            body->ApplyLinearImpulse(JUMP_IMPULSE * b2Vec2(std::cos(theta), std::sin(theta)), body->GetWorldCenter(),
                                     true);
    }
    m_state = SCARED;
    // From here on, tests for TYPE_BOOKA no longer match this object.
    type = TYPE_NONE;
    GameState::instance()->currentChallenge().addUsedElements(USED_ELEMENT_BIT);
    // without its clips nothing would ever end the fright
    if (!m_bodyAnimation || !m_bodyAnimation->getTimeline(CLIP_FRIGHT))
        m_state = ANIMATION_DONE;
}

void Booka::loadState(const RecordLw::ObjectState& message)
{
    if (!m_skipStateLoad)
        SingleBodyObject::loadState(message);
}

void Booka::timelineFinished(Timeline* timeline)
{
    (void)timeline;
    m_state = ANIMATION_DONE;
}
