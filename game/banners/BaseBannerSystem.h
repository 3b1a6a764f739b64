#pragma once

// complete, since the array releases its banners wherever a system is destroyed
#include "game/banners/BaseBanner.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>

class XMLNode;
class ZString;

/// The banners of one type at one place of the game, picked from every feeder
/// configuration the banner-system manager hands on.
class BaseBannerSystem : public ZObject {
public:
    void dealloc() override;
    const char* className() const override { return "BaseBannerSystem"; }

    /// Keys the system as "typeId_locationId" in the manager; no banners yet.
    virtual BaseBannerSystem* initWithId(int32_t type, int32_t location);
    /// At every session start.
    virtual void reset() { }
    /// Replaces the banners by the configuration's elements of this type and location,
    /// in document order. root stays alive while the manager holds it.
    virtual void cacheWithXMLNode(XMLNode* root);
    /// Element names the selection looks at; autoreleased.
    virtual ZArray<ZString>* acceptedNodeNames() const;
    virtual bool hasBanners() const { return banners && banners->count() > 0; }

    int32_t typeId = 0;
    int32_t locationId = 0;
    /// Retained.
    ZArray<BaseBanner>* banners = nullptr;
};

/// Whether the comma-separated list names the location exactly.
bool bannerListsLocation(const std::string& locations, const std::string& name);
