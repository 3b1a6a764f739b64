/*
 * Places the hook body, reads the rope length and balloon count, and watches the rope the scene
 * hands over. update polls that rope and tells subclasses once through onRopeCut when it is cut.
 */
#include "game/elements/GrabGeneric.h"

#include "game/elements/BalloonGenerator.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Rope.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelValues.h"

GrabGeneric* GrabGeneric::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    ropeLength = levelLength(attributes, "length") * 2.0f;
    balloonCount = levelCount(attributes, "balloons", kMaxLevelBalloons);
    // Level units are doubled to pixels and then divided into metres for Box2D: x = 100 becomes
    // 200 pixels.
    const float x = static_cast<float>(descriptionInt(attributes, "x", 0)) * 2.0f;
    const float y = static_cast<float>(descriptionInt(attributes, "y", 0)) * 2.0f;
    setBody(createBodyAt(world, getDesign(), x / kPixelsPerMetre, y / kPixelsPerMetre));
    return this;
}

ZDictionary* GrabGeneric::getDesign()
{
    return scene ? scene->getDesign("grab") : nullptr;
}

void GrabGeneric::update(float delta)
{
    SingleBodyObject::update(delta);
    if (ropeCut || !rope || !rope->isCut())
        return;
    // The flag makes the notice happen once, and the pointer is dropped because the grab holds no
    // reference to the rope. onRopeCut therefore already sees rope as null.
    ropeCut = true;
    rope = nullptr;
    onRopeCut();
}

void GrabGeneric::createBalloons()
{
    if (balloonCount > 0 && body && scene)
        BalloonGenerator::createBalloons(scene, balloonCount, body, kPixelsPerMetre * body->GetPosition().x,
                                         kPixelsPerMetre * body->GetPosition().y, ropeLength);
}

void GrabGeneric::checkCovered()
{
    if (!body)
        return;
    const b2Vec2 at = kPixelsPerMetre * body->GetPosition();
    // covered is set here and not cleared again, so one static shape at the hook's centre is
    // enough; movable shapes do not count.
    for (b2Fixture* fixture : queryFixturesAtScreenPoint(world, at.x, at.y)) {
        auto* shape = dynamic_cast<GeneralPolygon*>(getBodyOwner(fixture->GetBody()));
        if (shape && shape->isStatic())
            covered = true;
    }
}
