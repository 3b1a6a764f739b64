#include "game/map/SoloObject.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"

std::unique_ptr<SoloObject> SoloObject::createSoloObject(XMLNode* element)
{
    const std::string tag = element->name ? element->name->getUtf8String() : std::string();
    const int32_t kind = tag == "soloAds" ? Ads : tag == "soloApps" ? Apps : tag == "missions" ? Missions : 0;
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
