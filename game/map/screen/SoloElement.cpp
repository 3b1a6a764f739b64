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

SoloElement* SoloElement::createFor(SoloObject* object)
{
    SoloElement* element = nullptr;
    switch (object->getKind()) {
    case SoloObject::Ads:
        // the choice between the sponsor's hero and the coins pot is made once, here
        if (SponsorshipMapElement::isAvailable())
            element = new SponsorshipMapElement();
        else
            element = new AdsMapElement();
        break;
    case SoloObject::Apps:
        element = new SoloAppElement();
        break;
    case SoloObject::Missions:
        element = new MissionsElement();
        break;
    default:
        return nullptr;
    }
    element->autorelease();
    return element->initWithPos(object->getX(), object->getY(), object);
}
