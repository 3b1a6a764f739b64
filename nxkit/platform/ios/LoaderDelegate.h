#pragma once

class Loader;
class ZData;
class ZString;

/// Told when a loader's request has ended.
class LoaderDelegate {
public:
    /// Just before loaderFinished.
    virtual void loaderWillFinish(Loader* loader) { (void)loader; }
    /// success is true only for HTTP status 200; data may be null.
    virtual void loaderFinished(ZData* data, ZString* url, bool success) = 0;
    virtual ~LoaderDelegate() = default;
};
