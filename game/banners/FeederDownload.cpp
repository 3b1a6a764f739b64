#include "game/banners/FeederDownload.h"

#include "game/banners/BannerSystemManager.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/LoaderEx.h"

namespace FeederDownload {

std::string packUrl(int32_t packId)
{
    const std::string& feeder = BannerSystemManager::feederAddress();
    return feeder.empty() ? std::string() : feeder + "/feeder/packs?id=" + std::to_string(packId);
}

void get(const std::string& url, std::function<void(bool success, ZData* bytes)> done)
{
    if (url.empty()) {
        done(false, nullptr);
        return;
    }
    LoaderEx* loader = LoaderEx::create(
        [done = std::move(done)](ZData* data, ZString*, bool success) { done(success, data); }, false);
    loader->load(ZString::createWithStdString(url));
    // the request keeps the loader, and with it `done`, until it has reported or is dropped
    loader->release();
}

} // namespace FeederDownload
