/*
 * Brings file, bundle and URL loads to one step, dataLoaded, which keeps the raw bytes, parses
 * them on success and tells the XML delegate. File and bundle loads call it directly; URL loads
 * arrive through loaderFinished, because the object makes itself its own Loader delegate.
 * Cancelling only sets a flag, which the next finished URL load uses up.
 */
#include "game/shell/XmlLoader.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"
#include "nxkit/platform/ios/ZNative.h"

namespace NX2::Bms {

void XmlLoader::dealloc()
{
    zReleaseHeld(document);
    document = nullptr;
    zReleaseHeld(bytes);
    bytes = nullptr;
    Loader::dealloc();
}

void XmlLoader::loadFile(ZString* path)
{
    ZData* bytes = path ? ZNative::readFile(path) : nullptr;
    dataLoaded(bytes, path, bytes != nullptr);
}

void XmlLoader::loadBundleFile(ZString* fileName)
{
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    ZData* bytes = resources ? resources->readBundleFile(fileName) : nullptr;
    dataLoaded(bytes, fileName, bytes != nullptr);
}

void XmlLoader::loadUrl(ZString* requestUrl)
{
    delegate = this;
    cancelled = false;
    load(requestUrl);
}

void XmlLoader::loadUrlWithCredentials(ZString* requestUrl, ZString* user, ZString* password)
{
    delegate = this;
    cancelled = false;
    loadWithBasicAuth(requestUrl, user, password);
}

void XmlLoader::cancel()
{
    cancelled = true;
}

std::string XmlLoader::rawText() const
{
    // The explicit length keeps zero bytes in the data from cutting the text short.
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->bytes), static_cast<size_t>(bytes->length)) : std::string();
}

void XmlLoader::loaderFinished(ZData* received, ZString* requestUrl, bool success)
{
    if (cancelled) {
        cancelled = false;
        return;
    }
    dataLoaded(received, requestUrl, success);
}

void XmlLoader::dataLoaded(ZData* received, ZString* source, bool success)
{
    // Retained before the old bytes are released, since both may be the same object.
    if (received)
        received->retain();
    zReleaseAndSet(bytes, received);
    XMLNode* root = nullptr;
    if (success) {
        // The previous document goes before the new parse, so roots handed out earlier end here; a
        // failed load skips this and keeps them.
        zReleaseAndSet(document, static_cast<XMLDocument*>(nullptr));
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->parseData(received);
        zReleaseAndSet(document, parsed);
        root = document->root;
    }
    if (xmlDelegate)
        xmlDelegate->xmlLoaded(root, source, success);
}

} // namespace NX2::Bms
