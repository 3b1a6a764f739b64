/*
 * Runs a drag as a temporary physics body: touch-down creates the dragger and ties it to the hook
 * with a spring, moves reposition only the dragger, and touch-up destroys it and reports the
 * press. Positions arrive in design pixels and are divided by kPixelsPerMetre before they reach
 * the world.
 */
#include "game/widgets/screen/HookButton.h"

#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/LevelNeighbours.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Image.h"

#include <cmath>

namespace {

constexpr const char* kTag = "HookButton";
constexpr float kDragHertz = 2.0f;
constexpr float kDragDamping = 0.1f;

b2Vec2 toWorld(float x, float y)
{
    return b2Vec2(x / kPixelsPerMetre, y / kPixelsPerMetre);
}

} // namespace

HookButton* HookButton::initWith(b2World* bodyWorld, int32_t buttonId, ButtonDelegate* buttonDelegate, float x, float y)
{
    initWithWorld(bodyWorld, 0);
    id = buttonId;
    delegate = buttonDelegate;
    ZDictionary* design = LevelNeighbours::copyDesign("hook_menu");
    if (!design) {
        NX3::log(NX3::LogLevel::Error, kTag, "No \"hook_menu\" in the game design: the curtain has no hook");
        return nullptr;
    }
    // Has to be set before createBodyAt, which is handed this design.
    setDescriptionString(design, "normalizeShape", "true");
    b2Body* made = createBodyAt(world, design, x / kPixelsPerMetre, y / kPixelsPerMetre);
    if (!made) {
        NX3::log(NX3::LogLevel::Error, kTag, "The \"hook_menu\" design makes no body: the curtain has no hook");
        return nullptr;
    }
    setBody(made);
    Image* picture = Image::createWithQuad(IMG_PROMO_rope_hook);
    picture->setAnchors(CENTER, CENTER);
    setView(picture);
    return this;
}

void HookButton::dealloc()
{
    dropDragger();
    SingleBodyObject::dealloc();
}

void HookButton::forgetWorld()
{
    // Both bodies go while world is still set; with it cleared first, dropDragger would only
    // forget its pointer and leave the body behind.
    dropDragger();
    destroyBody();
    world = nullptr;
}

void HookButton::dropDragger()
{
    if (dragger && world)
        destroyBodyChecked(world, dragger);
    dragger = nullptr;
}

bool HookButton::onTouchDown(const NX::Touch& touch)
{
    // One drag at a time: a second finger is refused while the dragger exists.
    if (!body || dragger)
        return false;
    const b2Vec2 at = body->GetPosition();
    const float dx = at.x * kPixelsPerMetre - touch.x;
    const float dy = at.y * kPixelsPerMetre - touch.y;
    // Compared in pixels: a body at (1, 0.5) metres is at (200, 100), so a touch at (230, 140) is
    // 50 away and grabs it. A distance of exactly 70 misses.
    if (std::sqrt(dx * dx + dy * dy) >= kGrabRadius)
        return false;
    ZDictionary* design = LevelNeighbours::copyDesign("hook_dragger");
    if (!design)
        return false;
    const b2Vec2 point = toWorld(touch.x, touch.y);
    dragger = createBodyAt(world, design, point.x, point.y);
    if (!dragger)
        return false;
    b2DistanceJointDef spring;
    spring.Initialize(dragger, body, dragger->GetWorldCenter(), body->GetWorldCenter());
    // Initialize takes the length from the distance between the two centres. Zero must come after
    // it, so that the spring pulls the hook right to the finger instead of keeping the gap at the
    // grab.
    spring.length = 0.0f;
    spring.collideConnected = false;
    setDistanceJointSpring(spring, kDragHertz, kDragDamping);
    createJointChecked(world, spring);
    return true;
}

bool HookButton::onTouchMove(const NX::Touch& touch)
{
    if (dragger)
        setTransformChecked(dragger, toWorld(touch.x, touch.y), 0.0f);
    return false;
}

bool HookButton::onTouchUp(const NX::Touch&)
{
    if (!dragger)
        return false;
    // the joint goes with its body
    dropDragger();
    // The drag is already over here, so a delegate that calls forgetWorld finds no dragger left to
    // destroy.
    if (delegate)
        delegate->onButtonPressed(id);
    return true;
}
