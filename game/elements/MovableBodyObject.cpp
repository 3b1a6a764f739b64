/*
 * Moves a body along a spline by setting its velocity at each update. initWith reads the path and
 * turns the level's speed into path fractions per second; update then runs a closed path at
 * constant speed, or an open one back and forth with easing at both ends. progress counts from 0
 * to 1 in the current direction, and pathPosition is the matching place on the spline. The path
 * may wait in pendingMotion until startPendingMotion is called. Without a path the element stays
 * still and the other steps are skipped.
 */
#include "game/elements/MovableBodyObject.h"

#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelValues.h"
#include "game/shell/GameRandom.h"
#include "game/widgets/SmoothCyclePath.h"
#include "game/widgets/SmoothPath.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t kDotQuad = 3;
const float kFrameTime = 0.016666668f;

// Uniform in [0, range].
float randomUpTo(float range)
{
    return range * static_cast<float>(GameRandom::next()) / 4294967295.0f;
}

} // namespace

float MovableBodyObject::dotFactor(int32_t j, int32_t n, bool closed)
{
    if (closed)
        return 1.0f;
    // Dots shrink and fade towards both ends of an open path: with n = 20, j = 2 and j = 18 both
    // give about 0.73, and j = 10 gives 1.
    const int32_t m = std::min(j, n - j);
    return m <= 5 ? 0.6f + 0.0666f * static_cast<float>(m) : 1.0f;
}

MovableBodyObject* MovableBodyObject::initWith(GameScene* owner, ZDictionary* attributes, int64_t id)
{
    SingleBodyObject::initWith(owner, id);
    showPath = descriptionBool(attributes, "showPath", false);
    setDescriptionString(attributes, "normalizeShape", "false");
    setDescriptionString(attributes, "smoothFactor", "10");
    motion = pendingMotion = STILL;
    direction = 1;
    ZString* text = descriptionString(attributes, "path");
    if (!text || text->length() == 0)
        return this;

    const bool startOnContact = descriptionBool(attributes, "startOnContact", false);
    const bool closed = descriptionBool(attributes, "cyclePath", false);
    int32_t kind = BACK_AND_FORTH;
    if (closed) {
        // The cyclic path is built from the same text under the "polygon" key, so it has to be
        // stored before the path object reads the dictionary.
        attributes->setObjectForKey(text, ZString::createWithCString("polygon"));
        setDescriptionString(attributes, "shapeType", "polygon");
        path = (new SmoothCyclePath())->initWithDictionary(attributes);
        kind = LOOP;
    } else {
        path = (new SmoothPath())->initWithDictionary(attributes);
        // Only an open path eases; a loop has no ends to slow down for.
        easeState = ACCELERATING;
    }
    const float length = pathLength();
    // "0,0" and its kind give a path without length: speed would divide by it
    if (path && !(length > 0.0f && std::isfinite(length))) {
        NX3::log(NX3::LogLevel::Warning, "MovableBodyObject", "a path of length 0 leaves the element still");
        path->release();
        path = nullptr;
    }
    if (!path)
        return this;
    if (startOnContact)
        pendingMotion = kind;
    else
        motion = kind;

    makeDots(closed);
    // Speed becomes the share of the path covered per second: 2 on a path of 400 px is 200 px/s,
    // or 0.5. The length was checked above, so the division is sound.
    speed = levelFloat(attributes, "speed", 0.0f, -kMaxLevelPathSpeed, kMaxLevelPathSpeed) * 100.0f / length;
    accelerationDistance = 0.0f;
    decelerationDistance = 0.0f;
    // Adds up the pixels covered in the one-second ramps, in steps of a sixtieth. For 400 px and
    // speed 0.5 this gives about 65 px to speed up and 68 px to slow down; easedSpeed brakes by
    // the second.
    for (int32_t i = 0; i < 60; ++i) {
        const float tau = static_cast<float>(i) / 60.0f;
        accelerationDistance += length * speed * tau * tau * kFrameTime;
        decelerationDistance += length * speed * (1.0f - tau) * (1.0f - tau) * kFrameTime;
    }
    return this;
}

void MovableBodyObject::makeDots(bool closed)
{
    pathDots = (new ZArray<Image>())->initWithCapacity(10);
    // An open path shorter than one spacing gives n = 0, so the loop and its division are skipped
    // and only the end dot is made.
    const int32_t n = static_cast<int32_t>(std::floor(pathLength() / DOT_SPACING));
    for (int32_t j = 0; j < n; ++j)
        addDot(static_cast<float>(j) / static_cast<float>(n), dotFactor(j, n, closed));
    // On a closed path the point at 1 is the one at 0, which already has its dot.
    if (!closed)
        addDot(1.0f, 0.6f);
}

void MovableBodyObject::addDot(float t, float factor)
{
    Image* dot = Image::createWithQuad(ResourceId(IMG_HELICOPTER_THROWER, kDotQuad));
    dot->anchor = CENTER;
    dot->parentAnchor = NO_PARENT_ANCHOR;
    // Before the factor, the width varies from 0.55 to 0.65 and the height from 0.55 to 0.75, so
    // the dots look uneven.
    dot->setScale((55.0f + randomUpTo(10.0f)) * 0.01f * factor, (55.0f + randomUpTo(20.0f)) * 0.01f * factor);
    const AkimaSpline& spline = path->getSpline();
    dot->rotation = spline.getAngle(t) * 180.0f / static_cast<float>(M_PI) + 90.0f;
    const Vector at = spline.getPoint(t);
    // Spline points are relative to the path's own position.
    dot->x = path->x + at.x;
    dot->y = path->y + at.y;
    dot->color = RGBAColor{1.0f, 1.0f, 1.0f, factor};
    pathDots->addObject(dot);
}

float MovableBodyObject::pathLength() const
{
    return path ? path->getSpline().getLength() : 0.0f;
}

void MovableBodyObject::drawPath()
{
    if (!path || !showPath || !pathDots)
        return;
    for (int32_t i = 0; i < pathDots->count(); ++i) {
        if (Image* dot = pathDots->objectAtIndex(i))
            dot->draw();
    }
}

void MovableBodyObject::dealloc()
{
    if (path)
        path->release();
    path = nullptr;
    if (pathDots)
        pathDots->release();
    pathDots = nullptr;
    SingleBodyObject::dealloc();
}

void MovableBodyObject::startPendingMotion()
{
    // An element already moving keeps its motion, so this may be called repeatedly.
    if (motion == STILL)
        motion = pendingMotion;
}

void MovableBodyObject::update(float delta)
{
    SingleBodyObject::update(delta);
    if (!path || !body)
        return;
    if (motion == LOOP)
        advanceLoop(delta);
    else if (motion == BACK_AND_FORTH)
        advanceOpen(delta);
}

void MovableBodyObject::advanceLoop(float delta)
{
    progress += speed * delta;
    // The excess is carried over, so 1.02 goes on from 0.02 and no distance is lost at the seam.
    if (progress > 1.0f)
        progress -= 1.0f;
    pathPosition = progress;
    const Vector tangent = path->getSpline().getTangent(pathPosition);
    const float along = speed * static_cast<float>(direction) * pathLength();
    drive(b2Vec2(tangent.x * along, tangent.y * along));
}

float MovableBodyObject::easedSpeed(float delta)
{
    float v = speed;
    bool justCruising = false;
    if (easeState == ACCELERATING) {
        v = speed * easeTimer * easeTimer;
        easeTimer += delta;
        if (easeTimer > 1.0f) {
            easeTimer = 0.0f;
            easeState = CRUISING;
            justCruising = true;
        }
    }
    if (easeState == CRUISING) {
        // In the update that ends the ramp, v keeps its last eased value; full speed applies from
        // the next one.
        if (!justCruising)
            v = speed;
        const float length = pathLength();
        // Pixels left to the end being approached: at 0.9 of 400 px it is 40 going forward and 360
        // going back. Going forward, 40 is under the 68 px of the example above, so braking
        // begins.
        const float remaining = direction == 1 ? length - length * pathPosition : length * pathPosition;
        if (remaining < decelerationDistance) {
            easeTimer = 0.0f;
            easeState = DECELERATING;
        }
    }
    if (easeState == DECELERATING) {
        const float tau = std::min(easeTimer, 1.0f);
        // This equals speed times (1 - tau) squared, the ramp summed for the braking distance: at
        // tau 0.5 a quarter of the speed is left.
        v = speed + speed * tau * (tau - 2.0f);
        easeTimer += delta;
        if (easeTimer > 1.0f)
            easeTimer = 0.0f;
    }
    return v;
}

void MovableBodyObject::advanceOpen(float delta)
{
    const float v = easedSpeed(delta);
    progress += v * delta;
    if (progress > 1.0f) {
        // At an end progress starts over and the direction flips: 1.02 becomes 0.02, which going
        // back is position 0.98.
        progress -= 1.0f;
        easeState = ACCELERATING;
        easeTimer = 0.0f;
        direction = -direction;
    }
    pathPosition = direction == -1 ? 1.0f - progress : progress;
    const AkimaSpline& spline = path->getSpline();
    const Vector tangent = spline.getTangent(pathPosition);
    const Vector at = spline.getPoint(pathPosition);
    // The tangent follows increasing position, so the direction's sign turns the velocity round on
    // the way back.
    const float along = v * static_cast<float>(direction) * pathLength();
    // the second term pulls the body back onto the path
    const b2Vec2 pull = b2Vec2(path->x + at.x, path->y + at.y) - kPixelsPerMetre * body->GetPosition();
    drive(b2Vec2(tangent.x * along, tangent.y * along) + pull);
}

void MovableBodyObject::drive(const b2Vec2& pixelsPerSecond)
{
    if (body->GetType() == b2_staticBody)
        return;
    // Setting a velocity rather than a position lets the physics step carry jointed bodies along.
    const b2Vec2 velocity = (1.0f / kPixelsPerMetre) * pixelsPerSecond;
    body->SetLinearVelocity(velocity);
    if (velocity.x != 0.0f || velocity.y != 0.0f)
        body->SetAwake(true);
}
