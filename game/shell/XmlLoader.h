#pragma once

#include "nxkit/platform/ios/Loader.h"

#include <string>

class XMLDocument;
class XMLDomLoaderDelegate;
class ZData;
class ZString;

namespace NX2::Bms {

/// Loads an XML file from a path, the bundle or a URL, parses it and hands the root to
/// its XML delegate: exactly one `xmlLoaded` per load, before the load returns unless the
/// loader is asynchronous (URLs only). Keeps the document of the last successful load, so
/// a failed load leaves the previous root valid. Main thread.
class XmlLoader : public Loader, public LoaderDelegate {
public:
    void dealloc() override;
    const char* className() const override { return "XmlLoader"; }

    /// An absolute path, read whole.
    virtual void loadFile(ZString* path);
    /// A file name in the bundle's assets, read whole.
    virtual void loadBundleFile(ZString* fileName);
    /// A GET; success means status 200.
    virtual void loadUrl(ZString* url);
    /// The same GET with a basic Authorization header.
    virtual void loadUrlWithCredentials(ZString* url, ZString* user, ZString* password);
    /// The running URL load ends without telling the XML delegate.
    virtual void cancel();
    /// The bytes of the last load, empty when it brought none.
    std::string rawText() const;
    /// The data step: parses on success and tells the XML delegate.
    virtual void dataLoaded(ZData* data, ZString* source, bool success);

    void loaderFinished(ZData* data, ZString* url, bool success) override;

    /// Not owned.
    XMLDomLoaderDelegate* xmlDelegate = nullptr;

private:
    /// Owned; the document of the last successful load.
    XMLDocument* document = nullptr;
    /// Owned; the bytes of the last load, or null.
    ZData* bytes = nullptr;
    bool cancelled = false;
};

} // namespace NX2::Bms
