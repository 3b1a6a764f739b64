#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <functional>
#include <memory>

class IRemoteUrlLoaderDelegate;

/// One feeder request at a time through an asynchronous loader; completes on the main thread.
class RemoteFileLoader : private LoaderDelegate {
public:
    /// success is true only for status 200; data may be null.
    using Completion = std::function<void(bool success, ZData* data)>;

    explicit RemoteFileLoader(std::shared_ptr<IRemoteUrlLoaderDelegate> urlDelegate);
    ~RemoteFileLoader() override;

    /// Asks the delegate for the address and starts the request; an empty
    /// address completes at once, failed, without one.
    void load(Completion completion);

private:
    void loaderFinished(ZData* data, ZString* url, bool success) override;

    utility::shared<Loader> loader;
    std::shared_ptr<IRemoteUrlLoaderDelegate> urlDelegate;
    Completion completion;
};
