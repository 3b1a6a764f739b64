#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class Image;
class XMLNode;
class ZDictionary;
class ZString;

/// One banner of a feeder configuration, read from its "banner" element.
class BaseBanner : public ZObject {
public:
    /// Where the feeder sent it.
    enum Kind : int32_t { CrossPromo = 0, Sponsorship = 1, Other = 2 };

    void dealloc() override;
    const char* className() const override { return "BaseBanner"; }

    /// Null for a "banner" element without a "url" child; any other element
    /// name gives a record holding only its weight.
    BaseBanner* initWithXMLNode(XMLNode* node);
    /// The image file exists and decodes; kept in imageValid.
    virtual int32_t validateImage();
    /// Autoreleased element showing the image file, or null when it is missing or does not decode.
    Image* createImageElement(bool upload) const;
    /// The text in the game's language, else English, else null. Borrowed.
    ZString* localizedText() const;

    int32_t id = 0;
    int32_t imageId = 0;
    int32_t packId = 0;
    int32_t weight = 0;
    /// Shown as a system's forced banner.
    bool shown = false;
    /// The element was not named "banner".
    bool notBanner = false;
    /// Retained.
    ZString* url = nullptr;
    /// Retained; empty when not given.
    ZString* appCode = nullptr;
    /// Language code -> text, retained.
    ZDictionary* texts = nullptr;
    int32_t imageValid = 0;
    int32_t kind = Other;
};

/// The children of the element's "text" child, language code to text; autoreleased,
/// empty without one.
ZDictionary* readBannerTexts(XMLNode* node);
