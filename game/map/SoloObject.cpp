/*
 * Turns a map element into the solo object its tag names and places it in screen units. Each
 * object makes its view on demand through makeElement and passes presses on to its delegate.
 */
#include "game/map/SoloObject.h"

#include "game/map/MapValues.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"

std::unique_ptr<SoloObject> SoloObject::createSoloObject(XMLNode* element)
{
    // tags compared as read, without a string made for each
    static ZString* const kAds = ZString::newWithUtf8("soloAds");
    static ZString* const kApps = ZString::newWithUtf8("soloApps");
    static ZString* const kMissions = ZString::newWithUtf8("missions");
    const ZString* tag = element->name;
    if (!tag)
        return nullptr;
    if (tag->isEqualToString(kAds))
        return std::make_unique<SoloAdsObject>(element);
    if (tag->isEqualToString(kApps))
        return std::make_unique<SoloAppObject>(element);
    if (tag->isEqualToString(kMissions))
        return std::make_unique<SoloMissionsObject>(element);
    return nullptr;
}

float SoloObject::verticalMargin()
{
    const ScreenSizeMgr::AnchorRect beyond = ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    // The overhang above and below is averaged: 100 at the top and 60 at the bottom give 80.
    return (beyond.top + beyond.bottom) / 2.0f;
}

SoloObject::SoloObject(int32_t objectKind, XMLNode* element) : kind(objectKind)
{
    static ZString* const kX = ZString::newWithUtf8("x");
    static ZString* const kY = ZString::newWithUtf8("y");
    const auto limit = static_cast<int64_t>(kMaxMapCoordinate);
    // Clamping comes before doubling, so x can reach twice kMaxMapCoordinate. An attribute of 150
    // gives 300.
    x = 2.0f * static_cast<float>(mapInteger(element, kX, 0, -limit, limit));
    // The margin is added after doubling and fixed at construction: y="150" with a margin of 80
    // gives 380, and a later change of screen size does not move the object.
    y = verticalMargin() + 2.0f * static_cast<float>(mapInteger(element, kY, 0, -limit, limit));
}

void SoloObject::onPressed()
{
    if (delegate)
        delegate->onSoloObjectPressed(this, getType());
}

BaseElement* SoloObject::createElement()
{
    return element.getOrMake([this] { return makeElement(); });
}

void SoloObject::releaseElement()
{
    element.release();
}
