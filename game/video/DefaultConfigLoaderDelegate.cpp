/*
 * Builds the address of the playlist request from the application, platform, store and the picture
 * sizes for the current resource class. The class is looked up on each call, so a change shows in
 * the next request. Without a feeder base the address is empty.
 */
#include "game/video/DefaultConfigLoaderDelegate.h"

#include "game/video/FeederAddress.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/ZNative.h"

namespace {

struct PictureSizes {
    int playlistWidth = 0, playlistHeight = 0, videoWidth = 0, videoHeight = 0, packWidth = 0, packHeight = 0;
};

const PictureSizes kPictureSizeColumns[] = {
    {131, 75, 131, 75, 320, 480},
    {263, 151, 263, 151, 640, 960},
    {394, 226, 394, 226, 1200, 1600},
    {524, 300, 524, 300, 1536, 2048},
};

// Classes are not table indices: 1, 4 and 5 give columns 0, 2 and 3, and any other value gives
// column 1, so the result stays within the four rows above.
int pictureSizeColumn(int32_t resolutionClass)
{
    switch (resolutionClass) {
    case 1:
        return 0;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return 1;
    }
}

// Without an application or a resource manager this is class 1, which gets the smallest sizes.
int32_t currentResolutionClass()
{
    NX::Application* application = NX::Application::instance();
    ResourceMgr* resources = application ? application->getResourceMgr() : nullptr;
    return resources ? resources->currentClass : 1;
}

// Applied to each value separately, so that a "&" or "=" inside one can't split the query.
std::string encodedQueryValue(const std::string& value)
{
    return ZNative::urlEncode(ZString::createWithStdString(value))->getUtf8String();
}

} // namespace

DefaultConfigLoaderDelegate::DefaultConfigLoaderDelegate(const char* applicationName, const char* storeName)
    : applicationName(applicationName ? applicationName : "")
    , storeName(storeName ? storeName : "")
{
}

ZString* DefaultConfigLoaderDelegate::getUrl()
{
    const std::string base = videoFeederBase();
    if (base.empty())
        return ZString::createWithUtf8("");
    const ZString* platform = ZNative::getPlatformName();
    return ZString::createWithStdString(NX::formatString("%1app=%2&platform=%3&store=%4&d=%5", base + "/feeder/vps?",
        encodedQueryValue(applicationName), encodedQueryValue(platform ? platform->getUtf8String() : ""),
        encodedQueryValue(storeName), encodedQueryValue(getImageSizes(currentResolutionClass()))));
}

// Class 4 picks column 2 and gives
// "playlist_image:394x226,video_image:394x226,video_pack:1200x1600". The text is not yet encoded;
// getUrl does that.
std::string DefaultConfigLoaderDelegate::getImageSizes(int32_t resolutionClass)
{
    const PictureSizes& sizes = kPictureSizeColumns[pictureSizeColumn(resolutionClass)];
    return NX::formatString("playlist_image:%1x%2", sizes.playlistWidth, sizes.playlistHeight) + ","
        + NX::formatString("video_image:%1x%2", sizes.videoWidth, sizes.videoHeight) + ","
        + NX::formatString("video_pack:%1x%2", sizes.packWidth, sizes.packHeight);
}
