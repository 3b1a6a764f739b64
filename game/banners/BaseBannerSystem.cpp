/*
 * Rebuilds a system's banner list from a configuration tree. cacheWithXMLNode walks the root's
 * direct children and keeps those whose element name, type and location all fit; the names come
 * from the virtual acceptedNodeNames, so a subclass can widen the choice without replacing the
 * walk. initWithId has to run first, since it sets the ids the selection turns into names.
 */
#include "game/banners/BaseBannerSystem.h"

#include "game/banners/BannerIds.h"
#include "game/banners/BaseBanner.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <sstream>

namespace {

ZString* text(const char* value)
{
    return ZString::createWithCString(value);
}

bool isAccepted(const ZString* name, const ZArray<ZString>* accepted)
{
    for (int32_t i = 0; name && i < accepted->count(); ++i) {
        if (name->isEqualToString(accepted->objectAtIndex(i)))
            return true;
    }
    return false;
}

} // namespace

void BaseBannerSystem::dealloc()
{
    if (banners)
        banners->release();
    banners = nullptr;
    ZObject::dealloc();
}

BaseBannerSystem* BaseBannerSystem::initWithId(int32_t type, int32_t location)
{
    if (!ZObject::init())
        return nullptr;
    typeId = type;
    locationId = location;
    banners = (new ZArray<BaseBanner>())->initWithCapacity(10);
    return this;
}

ZArray<ZString>* BaseBannerSystem::acceptedNodeNames() const
{
    ZArray<ZString>* names = ZArray<ZString>::create();
    names->addObject(text("banner"));
    return names;
}

void BaseBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    // The old array is given up here and the new one assigned only further down, so an override of
    // acceptedNodeNames must not touch banners.
    if (banners)
        banners->release();
    const std::string typeName = bannerTypeName(typeId);
    const std::string locationName = bannerLocationName(locationId);
    const bool anyLocation = locationName == "any_location";
    ZArray<ZString>* accepted = acceptedNodeNames();
    banners = (new ZArray<BaseBanner>())->initWithCapacity(10);
    // A null root skips the loop and leaves an empty list, not a null one.
    ZArray<XMLNode>* children = root ? root->getChildren() : nullptr;
    for (int32_t i = 0; children && i < children->count(); ++i) {
        XMLNode* node = children->objectAtIndex(i);
        if (!isAccepted(node->name, accepted))
            continue;
        ZString* type = node->getAttribute(text("type"), nullptr);
        ZString* location = node->getAttribute(text("location"), nullptr);
        // Only a system for any_location takes an element without a location attribute.
        if (!type || (!location && !anyLocation) || type->getUtf8String() != typeName)
            continue;
        if (!anyLocation && !bannerListsLocation(location->getUtf8String(), locationName))
            continue;
        auto* banner = new BaseBanner();
        if (banner->initWithXMLNode(node))
            banners->addObject(banner);
        // The array keeps its own reference; a banner whose init returned null is dropped here.
        banner->release();
    }
}

// Pieces are compared whole: the feeder's lists carry no blanks.
bool bannerListsLocation(const std::string& locations, const std::string& name)
{
    // The list a,bc matches bc but not b; an empty list yields no piece and matches nothing.
    std::istringstream pieces(locations);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        if (piece == name)
            return true;
    }
    return false;
}
