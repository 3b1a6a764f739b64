#include "game/map/SoloObject.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"

std::unique_ptr<SoloObject> SoloObject::createSoloObject(XMLNode* element)
{
    static ZString* const kAds = ZString::newWithUtf8("soloAds");
    static ZString* const kApps = ZString::newWithUtf8("soloApps");
    static ZString* const kMissions = ZString::newWithUtf8("missions");
    const ZString* tag = element->name;
    int32_t kind = 0;
    if (tag && tag->isEqualToString(kAds))
        kind = Ads;
    else if (tag && tag->isEqualToString(kApps))
        kind = Apps;
    else if (tag && tag->isEqualToString(kMissions))
        kind = Missions;
    if (kind == 0)
        return nullptr;
    return std::unique_ptr<SoloObject>(new SoloObject(kind, element));
}

float SoloObject::verticalMargin()
{
    const ScreenSizeMgr::AnchorRect beyond = ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    return (beyond.top + beyond.bottom) / 2.0f;
}

SoloObject::SoloObject(int32_t objectKind, XMLNode* element) : kind(objectKind)
{
    static ZString* const kX = ZString::newWithUtf8("x");
    static ZString* const kY = ZString::newWithUtf8("y");
    x = 2.0f * static_cast<float>(element->getIntAttribute(kX, 0));
    y = verticalMargin() + 2.0f * static_cast<float>(element->getIntAttribute(kY, 0));
}

void SoloObject::onPressed()
{
    if (delegate)
        delegate->onSoloObjectPressed(this, getType());
}
