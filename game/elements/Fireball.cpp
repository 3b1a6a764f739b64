/*
 * Runs a ball that goes out in two stages. A contact with a dynamic polygon or a call of
 * enterWater() moves it from ACTIVE to BURNT or DROWNED through goOut(), which makes only changes
 * that are allowed during a world step. The next update() then destroys the body and drops the
 * ropes. The end of the last clip, or that update itself when there is no clip, sets FINISHED and
 * asks the scene for removal.
 */
#include "game/elements/Fireball.h"

#include "game/elements/GadgetClips.h"

#include "game/elements/GeneralPolygon.h"
#include "game/elements/Helicopter.h"
#include "game/elements/Thrower.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Timeline.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace {

const RGBAColor kFlame = {1.0f, 0.45f, 0.08f, 1.0f};
const float kDrawnRadius = 26.0f;

} // namespace

Fireball* Fireball::create(GameScene* scene, ZDictionary* attributes)
{
    auto* fireball = new Fireball();
    fireball->initWith(scene, attributes);
    fireball->autorelease();
    return fireball;
}

Fireball* Fireball::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    setBody(createBodyFromAttributes(world, designWith(attributes)));
    type = TYPE_FIREBALL;
    // Without the animation the view stays unset; draw() and goOut() both cover that case.
    if (auto* animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_FIREBALL, true))) {
        animation->setAnchorAndParentAnchor(BaseElement::CENTER);
        // timelineFinished() takes the end of any clip as the end of the ball, so the burning clip
        // has to repeat.
        animation->setTimelineLoopTypeForClip(CLIP_BURNING, Timeline::TIMELINE_REPLAY);
        animation->playTimeline(CLIP_BURNING);
        animation->setTimelinesDelegate(this);
        setView(animation);
    }
    ContactListener::instance()->addPreSolveDelegate(this, this);
    return this;
}

void Fireball::dealloc()
{
    // Pairs with the registration in initWith(), so the listener keeps no pointer to a freed ball.
    ContactListener::instance()->removePreSolveDelegate(this);
    m_ropes.clear();
    SingleBodyObject::dealloc();
}

ZDictionary* Fireball::getDesign()
{
    return scene ? scene->getDesign("fireball") : nullptr;
}

void Fireball::attachRope(Rope* rope)
{
    m_ropes.push_back(rope);
}

bool Fireball::detachRope(Rope* rope)
{
    // Once update() has let the ropes go, or the ball is FINISHED, the list is left alone. Before
    // that, each entry equal to the rope is erased.
    if (m_state != FINISHED && m_holdsRopes)
        m_ropes.erase(std::remove(m_ropes.begin(), m_ropes.end(), rope), m_ropes.end());
    return false;
}

bool Fireball::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    (void)contact;
    // shapes have the smaller type code, so they come first
    if (second != this || m_state != ACTIVE || !first || first->type != TYPE_GENERAL_POLYGON || !first->body ||
        first->body->GetType() != b2_dynamicBody)
        return false;
    // The type test above is what justifies this unchecked cast.
    static_cast<GeneralPolygon*>(first)->burnByFireball();
    if (GameState* state = GameState::instance())
        state->currentChallenge().addUsedElements(USED_ELEMENT_BIT);
    goOut(BURNT, CLIP_GOING_OUT, SND_CHARACTER_FIREBALL_BURN_01);
    return true;
}

void Fireball::enterWater()
{
    // A ball that is already going out ignores water, so its ending and its clip are not replaced.
    if (m_state == ACTIVE)
        goOut(DROWNED, CLIP_QUENCHED, SND_CHARACTER_FIREBALL_DROWN_01);
}

void Fireball::goOut(State state, int32_t clip, int64_t sound)
{
    // inside a world step only sensors and velocities may change
    if (body) {
        // A sensor still reports overlaps but no longer pushes other bodies or is pushed by them.
        if (b2Fixture* fixture = body->GetFixtureList())
            fixture->SetSensor(true);
        if (body->GetType() != b2_staticBody)
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    // With no view the cast yields null, which leads to the ending without a clip.
    auto* animation = dynamic_cast<FlashAnimation*>(view);
    if (animation && animation->getTimeline(clip)) {
        animation->stopActiveTimelines();
        animation->playTimeline(clip);
    } else {
        // The ending is left to update(): setting FINISHED here would make it return early and
        // skip the release of the body and ropes.
        m_endsWithoutClip = true;
    }
    playGadgetSound(sound);
    m_state = state;
}

void Fireball::update(float delta)
{
    SingleBodyObject::update(delta);
    // m_holdsRopes makes the teardown below run once, although the state stays BURNT or DROWNED
    // while the clip plays.
    if (!m_holdsRopes || (m_state != BURNT && m_state != DROWNED))
        return;
    // The thrower and the carrier let go first, while the body still exists.
    if (thrower)
        thrower->release(this);
    if (carrier)
        carrier->releaseIfCarrying(this);
    // the joints go with the body, and the ropes learn it from the world
    destroyBody();
    m_ropes.clear();
    m_holdsRopes = false;
    // Comes last, so that the removal is requested only after the body and ropes are gone.
    if (m_endsWithoutClip)
        timelineFinished(nullptr);
}

void Fireball::timelineFinished(Timeline* timeline)
{
    (void)timeline;
    m_state = FINISHED;
    if (scene)
        scene->scheduleRemoval(this);
}

void Fireball::draw()
{
    // without frames of its own the ball is a flat disc while it burns
    if (view || m_state != ACTIVE) {
        SingleBodyObject::draw();
        return;
    }
    preDraw();
    std::vector<float> fan = {drawX, drawY};
    // Seventeen rim points, 22.5 degrees apart, follow the centre; i = 4 gives 90 degrees, the
    // point (drawX, drawY + 26). The last one repeats the first, which closes the disc.
    for (int32_t i = 0; i <= 16; ++i) {
        const float angle = static_cast<float>(M_PI) * static_cast<float>(i) / 8.0f;
        fan.push_back(drawX + kDrawnRadius * std::cos(angle));
        fan.push_back(drawY + kDrawnRadius * std::sin(angle));
    }
    // The count is in vertices, two floats each: 36 / 2 = 18.
    drawSolidVertices(fan.data(), static_cast<int32_t>(fan.size() / 2), GL_TRIANGLE_FAN, kFlame);
    postDraw();
}
