/*
 * Makes a loader its own delegate, so that the result of a request goes to a stored function.
 */
#include "nxkit/platform/ios/LoaderEx.h"

LoaderEx* LoaderEx::create(Callback callback, bool autoreleaseWhenDone)
{
    auto* loader = new LoaderEx();
    loader->init();
    loader->async = true;
    loader->delegate = loader;
    loader->autoreleaseWhenDone = autoreleaseWhenDone;
    loader->callback = std::move(callback);
    return loader;
}

void LoaderEx::loaderFinished(ZData* data, ZString* url, bool success)
{
    if (callback)
        callback(data, url, success);
    // Runs once per report, so such a loader is good for one request.
    if (autoreleaseWhenDone)
        autorelease();
}
