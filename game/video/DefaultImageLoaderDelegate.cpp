#include "game/video/DefaultImageLoaderDelegate.h"

#include "game/video/FeederAddress.h"
#include "game/video/FeederIds.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

DefaultImageLoaderDelegate::DefaultImageLoaderDelegate(int32_t fileKind) : fileKind(fileKind)
{
}

ZString* DefaultImageLoaderDelegate::getUrl()
{
    const std::string base = videoFeederBase();
    // the storage checks ids before it asks; an address is still never built from another one
    if (base.empty() || !FeederIds::isValidFeederId(fileId))
        return ZString::createWithUtf8("");
    const char* path = fileKind == Images ? "images?" : fileKind == Packs ? "packs?" : "";
    const std::string id = ZNative::urlEncode(ZString::createWithStdString(fileId))->getUtf8String();
    return ZString::createWithStdString(NX::formatString("%1id=%2", base + "/feeder/" + path, id));
}

void DefaultImageLoaderDelegate::setFileId(const ZString* id)
{
    // one byte for each code point, as the feeder's ids are plain
    fileId.clear();
    if (!id)
        return;
    for (int32_t i = 0; i < id->length(); ++i)
        fileId += static_cast<char>(id->characterAtIndex(i));
}
