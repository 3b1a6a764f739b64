#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class XMLNode;
class ZDictionary;
class ZString;

/// One sponsorship campaign as the feeder announced it.
class Sponsorship : public ZObject {
public:
    /// Autoreleased; null unless the element is a "banner" of type "sponsorship" with a
    /// "pack_id". A new pack id becomes the active one and the old one is queued for deletion.
    static Sponsorship* initWithXMLNode(XMLNode* node);

    void dealloc() override;
    const char* className() const override { return "Sponsorship"; }

    int32_t id = 0;
    int32_t packId = 0;
    int64_t videoId = 0;
    /// Retained, or null.
    ZString* url = nullptr;
    /// Retained, or null.
    ZString* additionalInfo = nullptr;
    /// Language code -> text; retained.
    ZDictionary* texts = nullptr;
};
