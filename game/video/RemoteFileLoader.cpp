#include "game/video/RemoteFileLoader.h"

#include "game/video/IRemoteUrlLoaderDelegate.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"

RemoteFileLoader::RemoteFileLoader(std::shared_ptr<IRemoteUrlLoaderDelegate> urlDelegate)
    : urlDelegate(std::move(urlDelegate))
{
    auto* made = new Loader();
    made->init();
    made->async = true;
    loader.reset(made);
}

RemoteFileLoader::~RemoteFileLoader()
{
    // a request still under way keeps its loader alive; it must not report to a gone owner
    loader->delegate = nullptr;
}

void RemoteFileLoader::load(Completion next)
{
    loader->delegate = this;
    completion = std::move(next);
    ZString* url = urlDelegate ? urlDelegate->getUrl() : nullptr;
    if (!url || url->length() == 0) {
        loaderFinished(nullptr, nullptr, false);
        return;
    }
    loader->load(url);
}

void RemoteFileLoader::loaderFinished(ZData* data, ZString*, bool success)
{
    // the completion may start the next request on this loader, which drops the loader's data
    utility::shared<ZData> received(data);
    Completion finished = completion;
    if (finished)
        finished(success, received.get());
}
