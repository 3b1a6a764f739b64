/*
 * Gives solo objects their look on the map and sends a press on it back to the object.
 * installMakers fills each object class's static maker; when one runs, it allocates the matching
 * element, and placed pools it and initialises it at the object's coordinates. An element without
 * an owner ignores presses.
 */
#include "game/map/screen/SoloElement.h"

#include "game/map/SoloObject.h"
#include "game/map/screen/AdsMapElement.h"
#include "game/map/screen/MissionsElement.h"
#include "game/map/screen/SoloAppElement.h"
#include "game/map/screen/SponsorshipMapElement.h"

SoloElement* SoloElement::initWithPos(float atX, float atY, SoloObject* object)
{
    BaseElement::init();
    setAnchors(CENTER, LEFT | TOP);
    x = atX;
    y = atY;
    owner = object;
    return this;
}

void SoloElement::onPressed()
{
    if (owner)
        owner->onPressed();
}

namespace {

BaseElement* placed(SoloElement* element, SoloObject* object)
{
    // The pool takes the creation reference, so whoever receives the element must retain it to
    // keep it.
    element->autorelease();
    return element->initWithPos(object->getX(), object->getY(), object);
}

} // namespace

void SoloElement::installMakers()
{
    SoloAdsObject::elementMaker = [](SoloAdsObject* object) {
        // the choice between the sponsor's hero and the coins pot is made once, with the element
        if (SponsorshipMapElement::isAvailable())
            return placed(new SponsorshipMapElement(), object);
        return placed(new AdsMapElement(), object);
    };
    SoloAppObject::elementMaker = [](SoloAppObject* object) { return placed(new SoloAppElement(), object); };
    SoloMissionsObject::elementMaker = [](SoloMissionsObject* object) { return placed(new MissionsElement(), object); };
}
