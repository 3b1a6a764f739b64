/*
 * Creates the object from the "ropeMaterialPoint" design and returns it autoreleased, so a caller
 * that keeps it must retain it.
 */
#include "game/elements/MaterialPoint.h"

#include "game/scene/GameScene.h"

MaterialPoint* MaterialPoint::create(GameScene* scene, float x, float y)
{
    auto* point = new MaterialPoint();
    point->initDesignedAt(scene, x, y, TYPE_MATERIAL_POINT);
    point->autorelease();
    return point;
}

ZDictionary* MaterialPoint::getDesign()
{
    return scene ? scene->getDesign("ropeMaterialPoint") : nullptr;
}
