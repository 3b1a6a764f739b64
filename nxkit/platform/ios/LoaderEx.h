#pragma once

#include "nxkit/platform/ios/Loader.h"

#include <functional>

/// A loader that is its own delegate and hands the result to a function.
class LoaderEx : public Loader, public LoaderDelegate {
public:
    using Callback = std::function<void(ZData* data, ZString* url, bool success)>;

    /// Ready to load: async, its own delegate, with the callback.
    static LoaderEx* create(Callback callback, bool autoreleaseWhenDone);

    const char* className() const override { return "LoaderEx"; }
    void loaderFinished(ZData* data, ZString* url, bool success) override;

    Callback callback;
    /// The creator's reference ends at the next pool drain after the callback.
    bool autoreleaseWhenDone = false;
};
