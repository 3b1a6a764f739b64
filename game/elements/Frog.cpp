/*
 * Moves a tongue out and back with a small state machine and rebuilds its physics bodies whenever
 * its length changes. Taps and contacts only set the state and start clips; the next update
 * changes the length in advanceState, and rebuildTongue then swaps the bodies: one sensor box
 * while travelling, hinged planks at full length. REACHED_END and RETRACTED normally last one
 * update between moving and resting. Drawing, saving and loading read the same body lists, which
 * are emptied and filled together.
 */
#include "game/elements/Frog.h"

#include "game/elements/GadgetClips.h"

#include "game/effects/FlatShapes.h"
#include "game/effects/GameSceneDecorator.h"
#include "game/effects/LevelEffects.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "game/widgets/AkimaSpline.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ParticlesBaseElement.h"
#include "nxkit/ui/TiledImage.h"
#include "nxkit/ui/Timeline.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace {

const RGBAColor kFrogGreen = {0.36f, 0.66f, 0.22f, 1.0f};
const RGBAColor kTongueRed = {178.0f / 255.0f, 38.0f / 255.0f, 48.0f / 255.0f, 1.0f};
const RGBAColor kTongueDark = {151.0f / 255.0f, 25.0f / 255.0f, 34.0f / 255.0f, 1.0f};
const RGBAColor kClear = {0.0f, 0.0f, 0.0f, 0.0f};
const float kFrogDrawnRadius = 30.0f;
const float kImpactStrength = 1.5f;
/// Share of the strip's width each soft outer band takes; the largest screens' art class takes a narrower one.
const float kEdgeShare = 0.2f;
const float kLargeClassEdgeShare = 0.08f;
const int32_t kLargeClass = 5;

float edgeShare()
{
    const ResourceMgr* resources = hookedResourceMgr();
    return resources && resources->currentClass == kLargeClass ? kLargeClassEdgeShare : kEdgeShare;
}

const uint16 kPlankCategory = 0x0002;
// The mask leaves out 0x0002 and 0x4000. Since 0x0002 is the planks' own category, neighbouring
// planks that overlap at a hinge do not push each other apart.
const uint16 kPlankMask = 0xBFFD;

void playEither(int64_t first, int64_t second)
{
    std::uniform_int_distribution<int32_t> pick(0, 1);
    playGadgetSound(pick(GameRandom::variantEngine()) == 0 ? first : second);
}

/// "dx,dy" in level units; a missing or unreadable value reads 0.
b2Vec2 parsePath(const std::string& path)
{
    float values[2] = {0.0f, 0.0f};
    size_t start = 0;
    for (float& value : values) {
        // Without a comma, start is set one past the end of the text, and this check stops the
        // loop before substr would throw: "5" gives (5, 0).
        if (start > path.size())
            break;
        const size_t comma = path.find(',', start);
        const std::string part = path.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const float parsed = std::strtof(part.c_str(), &end);
        // strtof accepts trailing text, so "12px" gives 12. An overflow such as "1e50" becomes
        // infinite and is dropped to 0, as is nan.
        value = end != part.c_str() && std::isfinite(parsed) ? parsed : 0.0f;
        start = comma == std::string::npos ? path.size() + 1 : comma + 1;
    }
    return b2Vec2(values[0], values[1]);
}

b2Vec2 lerp(const b2Vec2& p, const b2Vec2& q, float s)
{
    return p + s * (q - p);
}

} // namespace

Frog* Frog::create(GameScene* scene, ZDictionary* attributes)
{
    auto* frog = new Frog();
    frog->initWith(scene, attributes);
    frog->autorelease();
    return frog;
}

// With x = 100, y = 0 and path "100,0" the frog stands at 200 px, the target at 400 px and the
// mouth at 240 px, so the full tongue is 160 px long. Without a path it returns before `type` and
// the contact delegate are set, leaving an inert element that create still hands out.
Frog* Frog::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    const float levelX = descriptionFloat(attributes, "x", 0.0f);
    const float levelY = descriptionFloat(attributes, "y", 0.0f);
    ZString* path = descriptionString(attributes, "path");
    if (!path || path->getUtf8String().empty())
        return this;

    const b2Vec2 offset = parsePath(path->getUtf8String());
    const b2Vec2 start(2.0f * levelX, 2.0f * levelY);
    m_tongueEnd = start + 2.0f * offset;
    m_angle = std::atan2(m_tongueEnd.y - start.y, m_tongueEnd.x - start.x);
    m_direction.Set(std::cos(m_angle), std::sin(m_angle));
    m_tongueBase = start + MOUTH_OFFSET * m_direction;
    m_maxTongueLength = (m_tongueEnd - m_tongueBase).Length();
    // a target beyond float range gives no tongue: its length would never be reached
    if (!std::isfinite(m_maxTongueLength) || !std::isfinite(start.x) || !std::isfinite(start.y)) {
        m_maxTongueLength = 0.0f;
        return this;
    }
    setPosition(start.x, start.y);

    m_tongueContainer = BaseElement::create();
    m_tongueContainer->rotation = m_angle * 180.0f / b2_pi;
    m_tongueContainer->setAnchors(LEFT | VCENTER, CENTER);
    m_tongueContainer->setPosition(m_tongueBase.x - start.x, m_tongueBase.y - start.y);
    addChild(m_tongueContainer);
    TiledImage* tongue = TiledImage::createWithQuad(IMG_GREMLIN_FROG_BOOKA_tongue_copy, false);
    tongue->setAnchors(LEFT | VCENTER, LEFT | VCENTER);
    tongue->visible = false;
    // Other methods find the strip as child 0 and the tip as child 1, so the order of these two
    // additions matters.
    m_tongueContainer->addChild(tongue);
    BaseElement* tip = FlashAnimation::createCopyOfResource(FL_FROG_TONGUE, true);
    // A plain element takes the tip's place if the animation cannot be copied, which keeps child 1
    // valid for rebuildTongue.
    if (!tip)
        tip = BaseElement::create();
    tip->setAnchors(CENTER, RIGHT | VCENTER);
    tip->visible = false;
    m_tongueContainer->addChild(tip);

    BaseElement* frogView = BaseElement::create();
    frogView->setAnchorAndParentAnchor(CENTER);
    setView(frogView);
    m_bodyAnimation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_FROG, true));
    if (m_bodyAnimation) {
        m_bodyAnimation->setAnchorAndParentAnchor(CENTER);
        m_bodyAnimation->setTimelineLoopTypeForClip(CLIP_IDLE, Timeline::TIMELINE_REPLAY);
        m_bodyAnimation->setTimelineLoopTypeForClip(CLIP_WAITING, Timeline::TIMELINE_REPLAY);
        m_bodyAnimation->setTimelinesDelegate(this);
        m_bodyAnimation->playTimeline(CLIP_IDLE);
        frogView->addChild(m_bodyAnimation);
    }

    // a frog looking left is drawn mirrored, its strip turned over
    float facing = m_angle * 180.0f / b2_pi;
    // Mirroring and a half turn together keep the picture upright: a tongue at 120 degrees gives a
    // facing of -60, and the mirrored view turned by -60 points at 120 again.
    if (facing > 90.0f || facing < -90.0f) {
        frogView->scaleX = -1.0f;
        m_tongueContainer->scaleY = -1.0f;
        facing += facing > 90.0f ? -180.0f : 180.0f;
    }
    frogView->rotation = facing;

    m_prevState = IDLE;
    m_state = IDLE;
    // Set only once the container and its children exist, because update lets only this type
    // through to rebuildTongue, which relies on them. dealloc also reads it as the sign that the
    // delegate was registered.
    type = TYPE_FROG;
    ContactListener::instance()->addPreSolveDelegate(this, this);
    // Ten segments of three bands with six vertices each: 360 position floats and 720 colour
    // floats, so drawing need not grow the buffers.
    m_vertices.reserve(SEGMENTS_PER_DRAW * 18 * 2);
    m_colours.reserve(SEGMENTS_PER_DRAW * 18 * 4);

    if (descriptionBool(attributes, "tongueOut", false)) {
        m_state = EXTENDING;
        playTongueAnimation(TONGUE_OUT);
        // Advances the tongue by a whole second during setup and builds its bodies in the same
        // call. It must follow the assignment of `type`, without which update returns early.
        update(1.0f);
    }
    return this;
}

// Unhooks the contact and timeline callbacks before the base teardown, so that neither calls a
// frog that is going away.
void Frog::dealloc()
{
    if (type == TYPE_FROG)
        ContactListener::instance()->removePreSolveDelegate(this);
    if (m_bodyAnimation)
        m_bodyAnimation->setTimelinesDelegate(nullptr);
    SingleBodyObject::dealloc();
}

// A tap within reach is consumed and counted as use in every state, but it starts something only
// in EXTENDED and IDLE. The limit is exclusive: a tap exactly 78 px away is refused.
bool Frog::onTouchDown(const NX::Touch& touch)
{
    if (type != TYPE_FROG || b2Distance(b2Vec2(x, y), b2Vec2(touch.x, touch.y)) >= TOUCH_REACH)
        return false;
    if (m_state == EXTENDED) {
        m_state = RETRACTING;
        playTongueAnimation(TONGUE_IN);
    } else if (m_state == IDLE) {
        m_state = EXTENDING;
        playTongueAnimation(TONGUE_OUT);
    }
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::FROG);
    return true;
}

void Frog::playTongueAnimation(int32_t kind)
{
    if (kind == TONGUE_TIP) {
        auto* tip = dynamic_cast<FlashAnimation*>(m_tongueContainer ? m_tongueContainer->getChild(1) : nullptr);
        if (tip && tip->getTimeline(0)) {
            tip->stopActiveTimelines();
            tip->playTimeline(0);
        }
        m_tipPlayed = true;
        return;
    }
    const bool out = kind == TONGUE_OUT;
    if (m_bodyAnimation && m_bodyAnimation->getTimeline(out ? CLIP_TONGUE_OUT : CLIP_TONGUE_IN)) {
        m_bodyAnimation->stopActiveTimelines();
        m_bodyAnimation->playTimeline(out ? CLIP_TONGUE_OUT : CLIP_TONGUE_IN);
    }
    if (out)
        playEither(SND_CHARACTER_FROG_ACTIVATE_01, SND_CHARACTER_FROG_ACTIVATE_02);
    else
        playEither(SND_CHARACTER_FROG_DEACTIVATE_01, SND_CHARACTER_FROG_DEACTIVATE_02);
}

void Frog::timelineFinished(Timeline* timeline)
{
    // tongue out runs into waiting, tongue in back into idle
    if (!m_bodyAnimation || !timeline)
        return;
    if (timeline == m_bodyAnimation->getTimeline(CLIP_TONGUE_OUT))
        m_bodyAnimation->playTimeline(CLIP_WAITING);
    else if (timeline == m_bodyAnimation->getTimeline(CLIP_TONGUE_IN))
        m_bodyAnimation->playTimeline(CLIP_IDLE);
}

// Contacts count while the tongue grows and, through REACHED_END, until the update after the
// bridge is built. An object caught in the new bridge thus snaps it back, while an EXTENDED one
// can carry things. Entering RETRACTING closes the first test, so one shot posts at most one candy
// event.
bool Frog::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    (void)contact;
    if ((m_state != EXTENDING && m_state != REACHED_END) || (first != this && second != this))
        return false;
    SingleBodyObject* other = first == this ? second : first;
    b2Fixture* fixture = other && other->body ? other->body->GetFixtureList() : nullptr;
    if (!fixture || fixture->IsSensor() || other->type == TYPE_FROG)
        return false;
    // only the state changes here: the tongue's bodies go in the next update, outside the step
    m_state = RETRACTING;
    playTongueAnimation(TONGUE_IN);
    if (other->type == TYPE_CANDY)
        NX3::getEventBus()->post(Events::Game::TongueTouchedCandy{});
    return false;
}

void Frog::update(float delta)
{
    BaseElement::update(delta);
    if (type != TYPE_FROG)
        return;
    advanceState(delta);
    // An unchanged length keeps the bodies. The update that reaches full length builds the bridge
    // and the next only turns REACHED_END into EXTENDED; a rebuild there would put moving planks
    // back in a straight line.
    if (m_tongueLength == m_prevTongueLength)
        return;
    rebuildTongue();
    m_prevTongueLength = m_tongueLength;
    m_prevState = m_state;
}

void Frog::advanceState(float delta)
{
    switch (m_state) {
    case RETRACTED:
        m_state = IDLE;
        break;
    case EXTENDING:
        if (approachValue(&m_tongueLength, m_maxTongueLength, EXTEND_SPEED, delta) ||
            m_tongueLength == m_maxTongueLength) {
            m_state = REACHED_END;
            // Clearing the flag lets buildBridge, which runs later in the same update, play the
            // tip on arrival even if it already played on approach.
            m_tipPlayed = false;
        }
        break;
    case REACHED_END:
        m_state = EXTENDED;
        break;
    case RETRACTING:
        if (approachValue(&m_tongueLength, 0.0f, RETRACT_SPEED, delta) || m_tongueLength == 0.0f)
            m_state = RETRACTED;
        break;
    default:
        break;
    }
}

// Fits the picture to the length and replaces the bodies. With a full length of 160, a length of
// 100 gives the sensor box, 160 the bridge and 0 no body.
void Frog::rebuildTongue()
{
    BaseElement* picture = m_tongueContainer->getChild(0);
    BaseElement* tip = m_tongueContainer->getChild(1);
    picture->width = m_tongueLength;
    m_tongueContainer->width = m_tongueLength;
    m_tongueContainer->rotationCenterX = -m_tongueLength / 2.0f;
    // The strip picture serves only the moving tongue; at full length drawTongue paints the
    // planks, while the tip stays visible.
    picture->visible = m_tongueLength > 0.0f && m_tongueLength < m_maxTongueLength;
    tip->visible = m_tongueLength > 0.0f;

    destroyTongue();
    if (m_state == EXTENDING && m_maxTongueLength - m_tongueLength < 50.0f && !m_tipPlayed)
        playTongueAnimation(TONGUE_TIP);
    if (m_tongueLength > 0.0f && m_tongueLength != m_maxTongueLength)
        buildTravellingTongue();
    else if (m_tongueLength == m_maxTongueLength)
        buildBridge();
}

// Box2D ends a body's contacts while destroying it, so the owner is cleared first. Joints go with
// their bodies, which is why none are stored. `m_planks` and `body` only refer to entries of
// `m_tongueBodies` and must be reset with it.
void Frog::destroyTongue()
{
    for (b2Body* tongueBody : m_tongueBodies) {
        setBodyOwner(tongueBody, nullptr);
        if (world)
            destroyBodyChecked(world, tongueBody);
    }
    m_tongueBodies.clear();
    m_planks.clear();
    body = nullptr;
}

void Frog::destroyBody()
{
    destroyTongue();
}

// Dividing by 400 gives half extents in metres at 200 pixels per metre: an 80 px plank has hx =
// 0.2. The tongue's angle is built into the fixture and the body starts at angle 0, so a plank's
// body angle is its swing away from the tongue's line.
b2Body* Frog::makeTongueBox(b2BodyType kind, const b2Vec2& centrePixels, float lengthPixels, bool sensor)
{
    const float hx = lengthPixels / 400.0f;
    const float hy = THICKNESS / 400.0f;
    const b2Rot turn(m_angle);
    const b2Vec2 corners[4] = {b2Mul(turn, b2Vec2(-hx, -hy)), b2Mul(turn, b2Vec2(hx, -hy)),
                               b2Mul(turn, b2Vec2(hx, hy)), b2Mul(turn, b2Vec2(-hx, hy))};
    // Tests the corners already turned, as the fixture will hold them, before a body exists, so a
    // refusal leaves nothing to undo.
    if (!world || !isPolygonAccepted(corners, 4))
        return nullptr;
    b2BodyDef def;
    def.type = kind;
    def.position = (1.0f / kPixelsPerMetre) * centrePixels;
    if (kind == b2_dynamicBody) {
        def.linearDamping = 2.0f;
        def.angularDamping = 2.0f;
    }
    b2Body* tongueBody = createBodyChecked(world, def);
    if (!tongueBody)
        return nullptr;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2_zero, m_angle);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.isSensor = sensor;
    if (kind == b2_dynamicBody) {
        fixture.friction = 0.2f;
        fixture.restitution = 0.0f;
        fixture.filter.categoryBits = kPlankCategory;
        fixture.filter.maskBits = kPlankMask;
        fixture.filter.groupIndex = 0;
    }
    createFixtureChecked(tongueBody, fixture);
    setBodyOwner(tongueBody, this);
    m_tongueBodies.push_back(tongueBody);
    body = tongueBody;
    return tongueBody;
}

// Makes a fixed disc 9 px across for the bridge to hang from. It gets no owner and does not become
// `body`, but it is listed so that destroyTongue removes it. The caller must have checked `world`.
b2Body* Frog::makeTongueEnd(const b2Vec2& centrePixels)
{
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = (1.0f / kPixelsPerMetre) * centrePixels;
    b2Body* end = createBodyChecked(world, def);
    if (!end)
        return nullptr;
    b2CircleShape circle;
    circle.m_radius = THICKNESS / 400.0f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    createFixtureChecked(end, fixture);
    m_tongueBodies.push_back(end);
    return end;
}

void Frog::buildTravellingTongue()
{
    makeTongueBox(b2_staticBody, m_tongueBase + (m_tongueLength / 2.0f) * m_direction, m_tongueLength, true);
}

void Frog::buildBridge()
{
    if (!m_tipPlayed)
        playTongueAnimation(TONGUE_TIP);
    if (m_maxTongueLength < MIN_BRIDGE_LENGTH || !world)
        return;
    // The count is clamped while still a float, because converting a value too large for int32_t
    // is undefined.
    const float planks = std::clamp(std::floor(m_maxTongueLength / PLANK_SPACING), static_cast<float>(MIN_PLANKS),
                                    static_cast<float>(MAX_PLANKS));
    const auto n = static_cast<int32_t>(planks);
    m_plankLength = m_maxTongueLength / static_cast<float>(n);
    b2Body* startEnd = makeTongueEnd(m_tongueBase);
    b2Body* endEnd = makeTongueEnd(m_tongueEnd);
    for (int32_t i = 0; i < n; ++i) {
        const float along = m_plankLength / 2.0f + m_plankLength * static_cast<float>(i);
        if (b2Body* plank = makeTongueBox(b2_dynamicBody, m_tongueBase + along * m_direction, m_plankLength, false))
            m_planks.push_back(plank);
    }
    if (!startEnd || !endEnd || static_cast<int32_t>(m_planks.size()) != n) {
        // Box2D refused a piece: no half bridge
        destroyTongue();
        return;
    }
    b2RevoluteJointDef joint;
    joint.Initialize(m_planks.front(), startEnd, startEnd->GetPosition());
    createJointChecked(world, joint);
    // Hinge i sits on the seam between planks i - 1 and i: with 53.3 px planks, hinge 1 is 53.3 px
    // from the mouth.
    for (int32_t i = 1; i < n; ++i) {
        const b2Vec2 hinge = (1.0f / kPixelsPerMetre) * (m_tongueBase + (m_plankLength * static_cast<float>(i)) * m_direction);
        joint.Initialize(m_planks[static_cast<size_t>(i - 1)], m_planks[static_cast<size_t>(i)], hinge);
        createJointChecked(world, joint);
    }
    joint.Initialize(m_planks.back(), endEnd, endEnd->GetPosition());
    createJointChecked(world, joint);

    const int32_t environment = scene && scene->getDecorator() ? scene->getDecorator()->getEnvironment() : 0;
    AnimationsPool* layer = scene ? scene->getParticleLayer(1) : nullptr;
    ParticlesBaseElement* particles = createImpactParticles(environment, (1.0f / kPixelsPerMetre) * m_tongueEnd,
                                                            m_angle * 180.0f / b2_pi + 180.0f, kImpactStrength);
    if (particles && layer) {
        particles->delegate = layer;
        layer->addChild(particles);
        particles->startSystem(particles->totalParticles);
    }
}

// Writes the parts in the order of `m_tongueBodies`: for a bridge the two ends, then the planks
// from the mouth outward. loadState matches them by index alone.
void Frog::saveState(RecordLw::ObjectState* message, int32_t frame)
{
    for (b2Body* part : m_tongueBodies) {
        RecordLw::PhysicalState* state = message->add_parts();
        state->set_x(part->GetPosition().x);
        state->set_y(part->GetPosition().y);
        state->set_angle(part->GetAngle());
    }
    SingleBodyObject::saveState(message, frame);
}

// Moves existing bodies and creates none. Surplus parts on either side are ignored, so the poses
// fit only if the tongue is in the same phase as when it was saved.
void Frog::loadState(const RecordLw::ObjectState& message)
{
    const size_t count = std::min(m_tongueBodies.size(), static_cast<size_t>(message.parts_size()));
    for (size_t i = 0; i < count; ++i) {
        const RecordLw::PhysicalState& state = message.parts(static_cast<int>(i));
        setTransformChecked(m_tongueBodies[i], b2Vec2(state.x(), state.y()), state.angle());
    }
    SingleBodyObject::loadState(message);
}

void Frog::draw()
{
    drawTongue();
    if (!m_bodyAnimation && type == TYPE_FROG)
        drawDisc(b2Vec2(x, y), kFrogDrawnRadius, kFrogGreen);
    // the travelling tongue without its picture: a flat strip from the mouth
    auto* picture = dynamic_cast<Image*>(m_tongueContainer ? m_tongueContainer->getChild(0) : nullptr);
    if (picture && picture->visible && !picture->texture) {
        const b2Vec2 normal(-m_direction.y * THICKNESS / 2.0f, m_direction.x * THICKNESS / 2.0f);
        const b2Vec2 tipPoint = m_tongueBase + m_tongueLength * m_direction;
        const b2Vec2 strip[4] = {m_tongueBase - normal, tipPoint - normal, tipPoint + normal, m_tongueBase + normal};
        drawQuad(strip, kTongueRed);
    }
    BaseElement::draw();
}

// Paints the bridge as one smooth band. The near corners of each plank and the far corners of the
// last give n + 1 points per long edge; a spline through each row is sampled to form ten quads,
// whatever the number of planks.
void Frog::drawTongue()
{
    if (m_tongueBodies.size() < 3 || m_planks.empty())
        return;
    const float hx = m_plankLength / 400.0f;
    const float hy = THICKNESS / 400.0f;
    const b2Vec2 local[4] = {b2Vec2(-hx, -hy), b2Vec2(hx, -hy), b2Vec2(hx, hy), b2Vec2(-hx, hy)};
    std::vector<Vector> edgeA;
    std::vector<Vector> edgeB;
    auto corner = [&](const b2Body* plank, int32_t i) {
        // the box was laid along the tongue inside the body's frame
        const b2Vec2 p = kPixelsPerMetre * plank->GetWorldPoint(b2Mul(b2Rot(m_angle), local[i]));
        return Vector{p.x, p.y};
    };
    for (const b2Body* plank : m_planks) {
        edgeA.push_back(corner(plank, 0));
        edgeB.push_back(corner(plank, 3));
    }
    edgeA.push_back(corner(m_planks.back(), 1));
    edgeB.push_back(corner(m_planks.back(), 2));
    AkimaSpline a;
    AkimaSpline b;
    a.initWithPoints(edgeA);
    b.initWithPoints(edgeB);
    m_vertices.clear();
    m_colours.clear();
    for (int32_t i = 0; i < SEGMENTS_PER_DRAW; ++i) {
        const float t0 = static_cast<float>(i) / SEGMENTS_PER_DRAW;
        const float t1 = static_cast<float>(i + 1) / SEGMENTS_PER_DRAW;
        const Vector a0 = a.getPoint(t0), b0 = b.getPoint(t0), a1 = a.getPoint(t1), b1 = b.getPoint(t1);
        addTongueQuad(b2Vec2(a0.x, a0.y), b2Vec2(b0.x, b0.y), b2Vec2(a1.x, a1.y), b2Vec2(b1.x, b1.y));
    }
    drawColoredVertices(m_vertices.data(), m_colours.data(), static_cast<int32_t>(m_vertices.size() / 2), GL_TRIANGLES);
}

// Splits a slice across its width into three bands: clear to red, red to dark, dark to clear. With
// a share of 0.2 the seams lie at 20% and 80%. The transparent outer edges soften the outline.
void Frog::addTongueQuad(b2Vec2 a0, b2Vec2 b0, b2Vec2 a1, b2Vec2 b1)
{
    // A mirrored tongue has its edges swapped, so the dark side stays on the same side of the
    // screen as on an unmirrored one.
    if (m_tongueContainer->scaleY < 0.0f) {
        std::swap(a0, b0);
        std::swap(a1, b1);
    }
    const float d = edgeShare();
    const b2Vec2 inA0 = lerp(a0, b0, d), inB0 = lerp(a0, b0, 1.0f - d);
    const b2Vec2 inA1 = lerp(a1, b1, d), inB1 = lerp(a1, b1, 1.0f - d);
    auto quad = [this](const b2Vec2 (&c)[4], const RGBAColor (&k)[4]) {
        // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
        // order around the quad.
        for (int32_t i : {0, 1, 2, 0, 3, 2}) {
            m_vertices.insert(m_vertices.end(), {c[i].x, c[i].y});
            m_colours.insert(m_colours.end(), {k[i].r, k[i].g, k[i].b, k[i].a});
        }
    };
    quad({a0, inA0, inA1, a1}, {kClear, kTongueRed, kTongueRed, kClear});
    quad({inA0, inB0, inB1, inA1}, {kTongueRed, kTongueDark, kTongueDark, kTongueRed});
    quad({inB0, b0, b1, inB1}, {kTongueDark, kClear, kClear, kTongueDark});
}
