#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <functional>
#include <string>

class Loader;
class ZString;

/// Downloads a list of data files one after another into the caches folder,
/// where their loaders prefer them to the bundle's copies. A failed file is
/// skipped; the batch always ends with `onFinished`. Main thread only.
class FileFetcher : public ZObject, public LoaderDelegate {
public:
    /// The build's data folder on the maker's web host; empty when no host is set.
    static std::string defaultTemplate();
    /// Whether a name may become a file of the caches folder and part of an address.
    static bool isSafeFileName(const std::string& name);

    /// Starts a batch with the default template; releaseWhenDone 1 frees the fetcher after the last file.
    void fetch(ZArray<ZString>* files, int32_t releaseWhenDone);
    /// Starts a batch with a template whose "%1" takes each file name.
    void fetchWithTemplate(ZArray<ZString>* files, int32_t releaseWhenDone, ZString* urlTemplate);

    void dealloc() override;
    const char* className() const override { return "FileFetcher"; }
    void loaderFinished(ZData* data, ZString* url, bool success) override;

    bool isBusy() const { return busy; }

    /// Called once after the last file; not for an empty list, which ends inside the start call.
    std::function<void()> onFinished;

private:
    void fetchNext();
    void finish();
    ZString* currentName() const;

    Loader* loader = nullptr;
    int32_t releaseWhenDone = 0;
    int32_t index = -1;
    ZArray<ZString>* files = nullptr;
    ZString* urlTemplate = nullptr;
    bool busy = false;
};
