#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class XMLNode;

/// The banners of one type at one place of the game, fed every feeder
/// configuration by the banner-system manager. This base only keeps its key;
/// the systems that pick banners derive from it.
class BaseBannerSystem : public ZObject {
public:
    const char* className() const override { return "BaseBannerSystem"; }

    /// Keys the system as "typeId_locationId" in the manager.
    virtual BaseBannerSystem* initWithId(int32_t type, int32_t location);
    /// At every session start.
    virtual void reset() { }
    /// root is the configuration's root; it stays alive while the manager holds it.
    virtual void cacheWithXMLNode(XMLNode* root);

    int32_t typeId = 0;
    int32_t locationId = 0;
};
