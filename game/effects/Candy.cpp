#include "game/effects/Candy.h"

#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"

Candy* Candy::create(GameScene* scene, float x, float y)
{
    auto* candy = new Candy();
    candy->initWith(scene, x, y);
    candy->autorelease();
    return candy;
}

Candy* Candy::initWith(GameScene* owner, float x, float y)
{
    SingleBodyObject::initWith(owner, 0);
    setBody(createBodyAt(world, getDesign(), x / kPixelsPerMetre, y / kPixelsPerMetre));
    type = TYPE_CANDY;
    return this;
}

ZDictionary* Candy::getDesign()
{
    return scene ? scene->getDesign("candy") : nullptr;
}
