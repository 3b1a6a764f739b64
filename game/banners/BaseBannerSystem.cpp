#include "game/banners/BaseBannerSystem.h"

BaseBannerSystem* BaseBannerSystem::initWithId(int32_t type, int32_t location)
{
    if (!ZObject::init())
        return nullptr;
    typeId = type;
    locationId = location;
    return this;
}

void BaseBannerSystem::cacheWithXMLNode(XMLNode*)
{
}
