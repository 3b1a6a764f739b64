/*
 * Reads map files and listings from the level-editor server. Each load method encodes its argument
 * and passes a path pattern to `request`, which runs a `Loader` to its end. `loaderFinished`
 * leaves the bytes in `response` before the load returns, and `request` hands them on
 * autoreleased, or null after a failure.
 */
#include "game/devtools/ZNetMapLoader.h"

#include "game/shell/BuildSettings.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PercentEncoding.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"

namespace {

const float kRequestTimeout = 15.0f;

} // namespace

ZNetMapLoader* ZNetMapLoader::create()
{
    auto* location = new ZNetMapLoader();
    location->init();
    location->autorelease();
    return location;
}

void ZNetMapLoader::setEditorAddress(const std::string& address)
{
    setLevelEditorAddress(address);
}

const std::string& ZNetMapLoader::getEditorAddress()
{
    return getLevelEditorAddress();
}

// Splitting before encoding keeps the slashes: "my maps/a.xml" becomes "my%20maps/a.xml", and "/"
// stays "/". A ".." in any part discards what was already encoded.
std::string ZNetMapLoader::encodeMapName(const std::string& name)
{
    std::string encoded;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // a name must not climb out of the folder it is fetched from
        if (part == "..")
            return std::string();
        encoded += NX3::percentEncode(part);
        if (end == std::string::npos)
            return encoded;
        encoded += '/';
        start = end + 1;
    }
}

void ZNetMapLoader::dealloc()
{
    zReleaseHeld(loader);
    zReleaseHeld(response);
    zReleaseHeld(folder);
    Location::dealloc();
}

void ZNetMapLoader::setFolder(ZString* newFolder)
{
    // Retained first, so setting the folder already held is harmless.
    if (newFolder)
        newFolder->retain();
    zReleaseAndSet(folder, newFolder);
}

ZData* ZNetMapLoader::loadAllMapsList()
{
    return request("filelist.php?dir=%1/maps", std::string());
}

ZData* ZNetMapLoader::loadSortedList()
{
    return request("%1/images/SortedList.xml", std::string());
}

ZData* ZNetMapLoader::loadMapFile(ZString* name)
{
    if (!name)
        return nullptr;
    const std::string encoded = encodeMapName(name->getUtf8String());
    // Empty means a refused name or an empty one; neither is requested.
    if (encoded.empty()) {
        NX3::log(NX3::LogLevel::Warning, "ZMapLoader", "Map name refused: it leaves the maps folder");
        return nullptr;
    }
    return request("%1/maps/%2", encoded);
}

ZData* ZNetMapLoader::loadDirectoryList(ZString* directory)
{
    const std::string encoded = directory ? encodeMapName(directory->getUtf8String()) : std::string();
    if (encoded.empty())
        return nullptr;
    return request("filelist.php?dir=%1/maps%2", encoded);
}

ZData* ZNetMapLoader::request(const char* path, const std::string& name)
{
    // Dropped first, so a request that fails cannot answer with the bytes of the one before.
    zReleaseAndSet(response, static_cast<ZData*>(nullptr));
    const std::string& base = getLevelEditorAddress();
    if (base.empty())
        return nullptr;
    const std::string folderText = folder ? encodeMapName(folder->getUtf8String()) : std::string();
    const std::string url = base + NX::formatString(std::string(path), folderText, name);

    auto* next = new Loader();
    next->init();
    // The reference from `new` passes to the member, which keeps the loader until the next request
    // or `dealloc`.
    zReleaseAndSet(loader, next);
    loader->delegate = this;
    loader->async = false;
    loader->timeout = kRequestTimeout;
    // synchronous: loaderFinished has run when load returns
    loader->load(ZString::createWithStdString(url));
    // The loader outlives this call, so it must not keep a pointer to this object.
    loader->delegate = nullptr;
    if (!response)
        return nullptr;
    // the caller gets its own reference; the next request may drop this one
    response->retain();
    response->autorelease();
    return response;
}

void ZNetMapLoader::loaderFinished(ZData* data, ZString*, bool success)
{
    ZData* kept = success ? data : nullptr;
    // The retained reference is the one `response` owns; a failure stores null, even if data came
    // with it.
    if (kept)
        kept->retain();
    zReleaseAndSet(response, kept);
}
