#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <functional>
#include <string>
#include <vector>

class Loader;
class ZString;

/// Registers the installation with the progress server once and keeps the
/// secure id it hands out. Waiting callbacks hear the outcome in the order
/// they were queued. Main thread.
class UuidRequester : public ZObject, public LoaderDelegate {
public:
    static UuidRequester* instance();
    const char* className() const override { return "UuidRequester"; }

    /// "PREFS_USER_ID_%1", stored exactly as written.
    static ZString* secureIdKey();
    /// The stored secure id; empty when none.
    static std::string secureId();

    /// Queues the callback; with a secure id stored every queued callback hears
    /// true at once, else a registration starts unless one is running.
    void request(std::function<void(bool)> callback);

    void loaderFinished(ZData* data, ZString* url, bool success) override;
    bool isRegistering() const { return loader != nullptr; }

private:
    void finish(bool outcome);

    std::vector<std::function<void(bool)>> callbacks;
    Loader* loader = nullptr;
};
