#include "game/banners/FeederDownload.h"

#include "game/banners/BannerSystemManager.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

namespace {

class Download : public LoaderDelegate {
public:
    explicit Download(std::function<void(bool, ZData*)> done)
        : done(std::move(done))
    {
        loader = new Loader();
        loader->init();
        loader->async = true;
        loader->delegate = this;
    }

    void loaderFinished(ZData* data, ZString*, bool success) override
    {
        loader->delegate = nullptr;
        // the loader is still inside this call: it goes with the frame's pool
        loader->autorelease();
        const std::function<void(bool, ZData*)> told = std::move(done);
        delete this;
        told(success, data);
    }

    Loader* loader = nullptr;
    std::function<void(bool, ZData*)> done;
};

} // namespace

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
    auto* download = new Download(std::move(done));
    download->loader->load(ZString::createWithStdString(url));
}

} // namespace FeederDownload
