/*
 * Builds a pin from its level entry, joins the bodies found under it with Box2D revolute joints,
 * and follows the result on screen. Reading the entry only stores settings and picks a look; the
 * joints come later, from createJoints, because the bodies must already be in the world to be
 * found. From then on update trails the joint's anchor. The destruction callback drops joints that
 * Box2D is about to free, so m_joint and m_worldJoints hold live joints only.
 */
#include "game/elements/Pin.h"

#include "game/elements/PinBindings.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelValues.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/Image.h"

#include <algorithm>
#include <set>

namespace {

/// The dynamic bodies whose fixtures' boxes overlap the query, ordered by address.
struct MultipleBodiesCallback : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override
    {
        // Static and kinematic bodies are left out, so scenery under the pin does not count
        // towards the two bodies a pair needs.
        if (fixture->GetBody()->GetType() == b2_dynamicBody)
            bodies.insert(fixture->GetBody());
        // True keeps the query going; false would end it at the first fixture. The set keeps a
        // body once even when several of its fixtures overlap.
        return true;
    }
    std::set<b2Body*> bodies;
};

/// Centred on the pin, hidden until the pin holds its body.
Image* addWorldPinImage(BaseElement* pin, ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    image->visible = false;
    pin->addChild(image);
    return image;
}

} // namespace

Pin* Pin::create(GameScene* scene, ZDictionary* attributes)
{
    auto* pin = new Pin();
    pin->initWith(scene, attributes);
    pin->autorelease();
    return pin;
}

Pin* Pin::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    setFlag(FLAG_TOUCHABLE, false);
    // Kept apart from the element's own position, which update sets from the joint. A level x of
    // 100 is stored as 200 pixels.
    m_position = 2.0f * b2Vec2(levelCoordinate(attributes, "x"), levelCoordinate(attributes, "y"));
    m_fixedRotation = descriptionBool(attributes, "fixed_rotation", false);
    m_pinToWorld = descriptionBool(attributes, "pin_to_world", false);
    m_enableMotor = descriptionBool(attributes, "enable_motor", false);
    m_motorSpeed = descriptionFloat(attributes, "motor_speed", 0.0f);
    m_maxForce = descriptionFloat(attributes, "max_force", 0.0f);
    m_useExplicitAngle = descriptionBool(attributes, "use_explicit_angle", false);
    m_explicitAngle = descriptionFloat(attributes, "explicit_angle", 0.0f);
    m_useExplicitScale = descriptionBool(attributes, "use_explicit_scale", false);
    m_explicitScale = descriptionFloat(attributes, "explicit_scale", 0.0f);
    BaseElement* binding = nullptr;
    // The order of the tests decides: a motor wins over both other flags, so a motorised pin that
    // is also fixed or pinned to the world still shows the gear. A motor speed of 0 counts as
    // direction 1.
    if (m_enableMotor) {
        binding = BindingMotorized::create(this, m_motorSpeed >= 0.0f ? 1 : -1);
        m_bindingKind = MOTORIZED;
    } else if (m_pinToWorld && m_fixedRotation) {
        // no binding: a holder under and a cap over the pinned body, shown once the pin holds it
        m_worldPinImageA = addWorldPinImage(this, IMG_WOOD_PLANK_plank_holder_bottom);
        m_worldPinImageB = addWorldPinImage(this, IMG_WOOD_PLANK_plank_holder_top);
        m_bindingKind = LOCKED_TO_WORLD;
    } else if (m_fixedRotation) {
        binding = BindingLocked::create();
        m_bindingKind = LOCKED;
    } else {
        binding = BindingRotating::create(this);
        m_bindingKind = ROTATING;
    }
    if (binding) {
        setView(binding);
        binding->visible = false;
    }
    return this;
}

void Pin::dealloc()
{
    // The listener was given this pin's address, so it must forget it before the pin goes.
    if (m_registered)
        DestructionListener::instance()->removeDelegate(this);
    SingleBodyObject::dealloc();
}

void Pin::createJoints()
{
    if (!world || !scene)
        return;
    const b2Vec2 at = (1.0f / kPixelsPerMetre) * m_position;
    const float pixel = 1.0f / kPixelsPerMetre;
    b2AABB box;
    // A box two pixels wide and high around the pin's point, in metres like all Box2D coordinates.
    box.lowerBound = at - b2Vec2(pixel, pixel);
    box.upperBound = at + b2Vec2(pixel, pixel);
    MultipleBodiesCallback under;
    world->QueryAABB(&under, box);

    b2RevoluteJointDef def;
    // Initialize takes the bodies' present angles as the joint's zero, so limits of 0 and 0 hold
    // them in the pose they have now, however they are turned.
    def.enableLimit = m_fixedRotation;
    def.lowerAngle = 0.0f;
    def.upperAngle = 0.0f;
    def.enableMotor = m_enableMotor;
    def.motorSpeed = m_motorSpeed;
    def.maxMotorTorque = m_maxForce;
    def.collideConnected = false;
    if (under.bodies.size() == 2) {
        def.Initialize(*under.bodies.begin(), *under.bodies.rbegin(), at);
        m_joint = createJointChecked(world, def);
        if (auto* locked = dynamic_cast<BindingLocked*>(view))
            locked->lock(*under.bodies.rbegin());
    }
    if (m_pinToWorld) {
        // Each body gets its own joint to the ground. m_joint is overwritten each time round and
        // ends as the result for the last body, while the list keeps every joint that was made.
        for (b2Body* body : under.bodies) {
            def.Initialize(scene->getGroundBody(), body, at);
            m_joint = createJointChecked(world, def);
            if (m_joint)
                m_worldJoints.push_back(m_joint);
            if (m_bindingKind == LOCKED_TO_WORLD) {
                // Box2D angles are radians and element rotations degrees: 1.5708 becomes 90. The
                // images are turned here once and not again in update, as the body they hold is
                // locked.
                const float turn = m_useExplicitAngle ? m_explicitAngle : body->GetAngle() * 180.0f / b2_pi;
                const float scale = m_useExplicitScale ? m_explicitScale : 1.0f;
                for (Image* image : {m_worldPinImageA, m_worldPinImageB}) {
                    image->rotation = turn;
                    image->setScale(scale, scale);
                }
            }
        }
    }
    DestructionListener::instance()->addDelegate(this);
    m_registered = true;
}

void Pin::startMotor()
{
    auto release = [](b2Joint* joint) {
        auto* revolute = static_cast<b2RevoluteJoint*>(joint);
        // A joint without a motor keeps its limit and stays locked. The motor was already on since
        // the joint was made, so lifting the limit is enough to let it turn.
        if (revolute && revolute->IsMotorEnabled())
            revolute->EnableLimit(false);
    };
    if (m_pinToWorld) {
        for (b2Joint* joint : m_worldJoints)
            release(joint);
    } else {
        release(m_joint);
    }
}

bool Pin::jointWillBeDestroyed(b2Joint* destroyed)
{
    // every destroyed world joint leaves the list, so that a later startMotor never reaches it; only the last
    // joint takes the pin and what it joined out of the level
    auto found = std::find(m_worldJoints.begin(), m_worldJoints.end(), destroyed);
    // Worked out before the erase, which invalidates the iterator.
    const bool mine = found != m_worldJoints.end() || destroyed == m_joint;
    if (found != m_worldJoints.end())
        m_worldJoints.erase(found);
    if (destroyed != m_joint)
        return mine;
    if (scene) {
        scene->scheduleRemoval(this);
        // The joint still exists during this call, so its bodies can be read. A body without an
        // owner is passed over.
        for (b2Body* body : {destroyed->GetBodyA(), destroyed->GetBodyB()}) {
            if (SingleBodyObject* owner = getBodyOwner(body))
                scene->scheduleRemoval(owner);
        }
    }
    // The binding reads its body's angle each frame, so it must let go before that body leaves the
    // world.
    if (auto* locked = dynamic_cast<BindingLocked*>(view))
        locked->lock(nullptr);
    m_joint = nullptr;
    return true;
}

void Pin::draw()
{
    drawChildInFrame(view);
}

void Pin::drawWorldPinImageA()
{
    drawChildInFrame(m_worldPinImageA);
}

void Pin::drawWorldPinImageB()
{
    drawChildInFrame(m_worldPinImageB);
}

void Pin::update(float delta)
{
    SingleBodyObject::update(delta);
    if (!m_joint)
        return;
    // Anchor A lies on the first body, so a pin between two bodies travels with them; for a world
    // joint it lies on the ground body and stays put.
    const b2Vec2 anchor = kPixelsPerMetre * m_joint->GetAnchorA();
    setPosition(anchor.x, anchor.y);
    if (view)
        view->visible = true;
    for (Image* image : {m_worldPinImageA, m_worldPinImageB})
        if (image)
            image->visible = true;
}
