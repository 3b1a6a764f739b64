/*
 * Ties an element to one Box2D body, with the body in metres and radians and the element in pixels
 * and degrees. The body leads: setBody makes the link, and each update copies the body's place
 * onto the element. Saving stores that place in a message and remembers it, so that
 * hasChangedSince can tell whether another save is due; loading writes it back to the body.
 * Teardown first takes the element off the scene's books, then frees the body from ropes and owner
 * before destroying it.
 */
#include "game/elements/SingleBodyObject.h"

#include "nxbuild_generated/Record.pb.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "game/elements/Rope.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"

#include <bit>
#include <cmath>

namespace {

const float kSingleBodyObjectDesignWidth = 640.0f;

ZString* formatNumber(float value)
{
    return ZString::format(std::string("%1"), value);
}

} // namespace

SingleBodyObject* SingleBodyObject::initWith(GameScene* owner, int64_t id)
{
    initWithWorld(owner->getWorld(), id);
    scene = owner;
    owner->addBodyOwner(this);
    return this;
}

SingleBodyObject* SingleBodyObject::initDesignedAt(GameScene* owner, float x, float y, int32_t kind)
{
    initWith(owner, 0);
    // initWith has to come first: the body is made in world, and a getDesign override may read
    // scene, as Snail's does.
    setBody(createBodyAt(world, getDesign(), x / kPixelsPerMetre, y / kPixelsPerMetre));
    type = kind;
    return this;
}

ZDictionary* SingleBodyObject::designWith(const ZDictionary* attributes)
{
    ZDictionary* description = getDesign();
    if (!description)
        description = ZDictionary::create();
    // The attributes are written into the dictionary getDesign returned, so an override must hand
    // out a copy that may be changed.
    if (attributes)
        description->addEntriesFromDictionary(attributes);
    return description;
}

SingleBodyObject* SingleBodyObject::initWithWorld(b2World* bodyWorld, int64_t id)
{
    BaseElement::init();
    objectId = id;
    world = bodyWorld;
    thrower = nullptr;
    return this;
}

void SingleBodyObject::dealloc()
{
    // Done while the object is still whole, so that the scene keeps neither a pending removal nor
    // an owner entry for a freed element.
    if (scene) {
        scene->cancelRemoval(this);
        scene->forgetBodyOwner(this);
    }
    destroyBody();
    BaseElement::dealloc();
}

void SingleBodyObject::update(float delta)
{
    BaseElement::update(delta);
    if (body)
        copyBodyPlacement();
}

void SingleBodyObject::destroyBody()
{
    if (!body)
        return;
    // a rope that ends here is cut at this end and lets the body go
    ZArray<BaseElement>* ropes = scene ? scene->getList(GameScene::ROPES) : nullptr;
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        if (auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i)))
            rope->detachBody(body);
    }
    // Destroying a body ends its contacts, and Box2D reports those to the contact listener; with
    // the owner cleared, a lookup there no longer finds this element.
    setBodyOwner(body, nullptr);
    // the world is gone when the scene has already let its bodies go
    if (world)
        destroyBodyChecked(world, body);
    // Makes a second call return at the top, as when dealloc follows an earlier destroyBody.
    body = nullptr;
}

ZDictionary* SingleBodyObject::getWaterDesign()
{
    ZDictionary* design = getDesign();
    if (!design)
        return nullptr;
    const ZDictionary* water = scene ? scene->getDesign("water_design") : nullptr;
    // Gravity is scaled, while both dampings below replace the design's values: a gravityScale of
    // 2 with a multiplier of 0.25 becomes 0.5.
    const float gravity = descriptionFloat(design, "gravityScale", 0.0f) *
                          descriptionFloat(water, "gravity_multiplier", 0.0f);
    design->setObjectForKey(formatNumber(gravity), ZString::createWithCString("gravityScale"));
    design->setObjectForKey(formatNumber(descriptionFloat(water, "water_damping", 0.0f)),
                            ZString::createWithCString("linearDamping"));
    design->setObjectForKey(formatNumber(descriptionFloat(water, "water_angular_damping", 0.0f)),
                            ZString::createWithCString("angularDamping"));
    return design;
}

void SingleBodyObject::savePhysicalState(Record::ObjectState* message)
{
    if (!body)
        return;
    Record::PhysicalState* state = message->mutable_state();
    state->set_x(body->GetPosition().x);
    state->set_y(body->GetPosition().y);
    state->set_angle(body->GetAngle());
}

void SingleBodyObject::loadPhysicalState(const Record::ObjectState& message)
{
    if (!body)
        return;
    const Record::PhysicalState& state = message.state();
    setTransformChecked(body, b2Vec2(state.x(), state.y()), state.angle());
}

bool SingleBodyObject::hasChangedSince(int32_t frame)
{
    if (!body)
        return false;
    // Frame 0 stands for "never saved". After a save at frame 100, a body at rest is due again
    // from frame 160 on.
    if (lastSavedFrame == 0 || lastSavedFrame + 60 <= frame)
        return true;
    const b2Vec2 position = body->GetPosition();
    // Half a metre along either axis is enough; the two distances are not combined.
    if (std::fabs(savedX - position.x) > 0.5f || std::fabs(savedY - position.y) > 0.5f)
        return true;
    // About 10 degrees. Box2D does not wrap body angles, so a full turn since the last save also
    // counts as a change.
    return std::fabs(savedAngle - body->GetAngle()) > 0.17453292f;
}

void SingleBodyObject::saveState(RecordLw::ObjectState* message, int32_t frame)
{
    if (!body)
        return;
    RecordLw::PhysicalState* state = savePlace(message, frame, true);
    // Velocities go only into full snapshots. For other messages loadState finds the fields unset
    // and leaves the body's velocities as they are.
    if (recorder && recorder->isFullSnapshotRequested()) {
        state->set_linearvelocityx(body->GetLinearVelocity().x);
        state->set_linearvelocityy(body->GetLinearVelocity().y);
        state->set_angularvelocity(body->GetAngularVelocity());
    }
}

RecordLw::PhysicalState* SingleBodyObject::savePlace(RecordLw::ObjectState* message, int32_t frame, bool withAngle)
{
    RecordLw::PhysicalState* state = message->mutable_state();
    state->set_x(body->GetPosition().x);
    state->set_y(body->GetPosition().y);
    if (withAngle)
        state->set_angle(body->GetAngle());
    lastSavedFrame = frame;
    savedX = state->x();
    savedY = state->y();
    savedAngle = state->angle();
    return state;
}

void SingleBodyObject::loadState(const RecordLw::ObjectState& message)
{
    if (!body)
        return;
    const RecordLw::PhysicalState& state = message.state();
    // A position without an angle, or with one coordinate missing, does not move the body.
    if (state.has_x() && state.has_y() && state.has_angle())
        setTransformChecked(body, b2Vec2(state.x(), state.y()), state.angle());
    // Static bodies take no velocity in Box2D, so the placement is all there is to restore.
    if (body->GetType() == b2_staticBody)
        return;
    if (state.has_linearvelocityx() && state.has_linearvelocityy()) {
        const b2Vec2 velocity(state.linearvelocityx(), state.linearvelocityy());
        // A recorded velocity of zero must not wake a sleeping body.
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            body->SetAwake(true);
        body->SetLinearVelocity(velocity);
    }
    if (state.has_angularvelocity()) {
        if (state.angularvelocity() != 0.0f)
            body->SetAwake(true);
        body->SetAngularVelocity(state.angularvelocity());
    }
}

// Only the pointer is replaced: a body held before is not destroyed here. Null is accepted and
// leaves the element where it was.
void SingleBodyObject::setBody(b2Body* newBody)
{
    body = newBody;
    if (!body)
        return;
    setBodyOwner(body, this);
    copyBodyPlacement();
}

// Body and view may be set in either order, since each setter copies the placement once a body
// exists. The view must not be null.
void SingleBodyObject::setView(BaseElement* newView)
{
    view = newView;
    view->parentAnchor = CENTER;
    addChild(view);
    if (body)
        copyBodyPlacement();
}

void SingleBodyObject::drawChildInFrame(BaseElement* child)
{
    if (!child || !child->visible)
        return;
    preDraw();
    child->draw();
    // what preDraw pushed, without the ordinary child pass
    restoreTransform();
    TransformStack::instance.popColor();
    restoreBlendingMode();
}

// Needs a body; the callers check. The position is copied on every call, and only the angle
// conversion can be skipped.
void SingleBodyObject::copyBodyPlacement()
{
    const b2Vec2 position = body->GetPosition();
    x = position.x * kPixelsPerMetre;
    y = position.y * kPixelsPerMetre;
    const float angle = body->GetAngle();
    const uint32_t angleBits = std::bit_cast<uint32_t>(angle);
    // the same angle gives the same rotation, unless something else has turned the element since
    if (m_copied && angleBits == m_copiedAngleBits &&
        std::bit_cast<uint32_t>(rotation) == std::bit_cast<uint32_t>(m_copiedRotation))
        return;
    rotation = static_cast<float>(static_cast<double>(angle * 180.0f) / kPi);
    m_copiedAngleBits = angleBits;
    m_copiedRotation = rotation;
    m_copied = true;
}

bool SingleBodyObject::isFlying()
{
    if (!body || body->GetJointList())
        return false;
    // Box2D lists a contact as soon as the bounding boxes overlap, hence the IsTouching test. A
    // touched body without an owner counts as support, just like an owner of a type not listed
    // below.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (!edge->contact->IsTouching())
            continue;
        const SingleBodyObject* other = getBodyOwner(edge->other);
        if (!other)
            return false;
        const int32_t t = other->type;
        if (t != TYPE_NONE && t != TYPE_MATERIAL_POINT && t != TYPE_CANDY && t != TYPE_BOOKA)
            return false;
    }
    return true;
}

bool SingleBodyObject::isOffScreen(int32_t margin)
{
    const auto [topLeft, bottomRight] = ScreenSizeMgr::getScreenCorners();
    const float wide = static_cast<float>(margin) + 150.0f;
    // With a margin of 0 the element may go 150 pixels past each edge before it counts as gone.
    if (x < topLeft.x - wide || x >= bottomRight.x + wide || y < topLeft.y - wide || y >= bottomRight.y + wide)
        return true;
    const float ox = -topLeft.x;
    // With topLeft.x = -40 and a margin of 0, this holds for x below -40 or above 680. There the
    // element counts as gone only in water and slower than 0.01 m/s.
    const bool besideScreen = x < -ox - margin || x > ox + kSingleBodyObjectDesignWidth + margin;
    return besideScreen && inWater && body && body->GetLinearVelocity().LengthSquared() < 0.0001f;
}
