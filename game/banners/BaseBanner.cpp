/*
 * Turns one feeder element into a banner record and serves its image and text. initWithXMLNode
 * fills the fields once, while validateImage and createImageElement look at the image file on each
 * call and so follow later downloads and removals. The texts are read into a dictionary up front,
 * and localizedText picks one of them per call.
 */
#include "game/banners/BaseBanner.h"

#include "game/banners/BannerSystemManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/Image.h"

namespace {

ZString* key(const char* name)
{
    return ZString::createWithCString(name);
}

// Exact, case-sensitive match; a missing attribute and an unknown value both give Other.
int32_t kindOf(const ZString* value)
{
    if (!value)
        return BaseBanner::Other;
    const std::string text = value->getUtf8String();
    if (text == "cross_promo")
        return BaseBanner::CrossPromo;
    if (text == "sponsorship")
        return BaseBanner::Sponsorship;
    return BaseBanner::Other;
}


ZString* imagePath(int32_t imageId)
{
    return ZString::createWithStdString(bannerImagePath(imageId));
}

} // namespace

void BaseBanner::dealloc()
{
    // All three are still null when initWithXMLNode stopped early or met another element name.
    for (ZObject* owned : {static_cast<ZObject*>(url), static_cast<ZObject*>(appCode), static_cast<ZObject*>(texts)}) {
        if (owned)
            owned->release();
    }
    ZObject::dealloc();
}

BaseBanner* BaseBanner::initWithXMLNode(XMLNode* node)
{
    if (!ZObject::init())
        return nullptr;
    // Read before the name check, because a record of another element name keeps its weight.
    weight = node->getIntAttribute(key("weight"), 0);
    if (!node->name || node->name->getUtf8String() != "banner") {
        notBanner = true;
        return this;
    }
    XMLNode* link = node->findChild(key("url"), false);
    if (!link)
        return nullptr;
    id = node->getIntAttribute(key("id"), 0);
    imageId = node->getIntAttribute(key("image_id"), 0);
    packId = node->getIntAttribute(key("pack_id"), 0);
    url = ZString::createCopy(link->text ? link->text : key(""));
    url->retain();
    appCode = ZString::createCopy(node->getAttribute(key("app_code"), key("")));
    appCode->retain();
    texts = readBannerTexts(node);
    texts->retain();
    kind = kindOf(node->getAttribute(key("kind"), nullptr));
    return this;
}

int32_t BaseBanner::validateImage()
{
    imageValid = ZNative::isValidImageFile(imagePath(imageId)) ? 1 : 0;
    return imageValid;
}

// Reads and checks the file itself instead of relying on imageValid, which may be out of date or
// never set.
Image* BaseBanner::createImageElement(bool upload) const
{
    ZString* path = imagePath(imageId);
    ZData* data = ZNative::readFile(path);
    if (!data || data->length == 0 || !ZNative::isValidImageData(data))
        return nullptr;
    FileTexture2D* texture = FileTexture2D::create();
    if (!texture->initWithData(data->bytes, static_cast<size_t>(data->length), path, upload, PIXEL_FORMAT_RGBA8888))
        return nullptr;
    return Image::createWithTexture(texture);
}

ZString* BaseBanner::localizedText() const
{
    if (!texts)
        return nullptr;
    if (Preferences::instance) {
        ZString* language = Preferences::instance->getStringForKey(key("PREFS_LOCALE"), nullptr);
        // With texts for en and fr, the language de has no entry and falls through to English.
        if (language) {
            if (auto* text = static_cast<ZString*>(texts->objectForKey(language)))
                return text;
        }
    }
    return static_cast<ZString*>(texts->objectForKey(key("en")));
}

ZDictionary* readBannerTexts(XMLNode* node)
{
    ZDictionary* texts = ZDictionary::create();
    XMLNode* text = node->findChild(key("text"), false);
    if (!text)
        return texts;
    ZArray<XMLNode>* children = text->getChildren();
    for (int32_t i = 0; i < children->count(); ++i) {
        XMLNode* entry = children->objectAtIndex(i);
        // An element without text is stored as an empty string, so localizedText returns that for
        // its language rather than the English text.
        texts->setObjectForKey(entry->text ? entry->text : key(""), entry->name);
    }
    return texts;
}
