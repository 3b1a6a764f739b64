/*
 * Loads a named map and hands its XML root to a delegate. loadMapNamed stores the name, reads the
 * bytes through the current location and passes them to onMapData, which parses them and reports
 * the outcome; absent bytes and malformed XML both arrive as a null root with false. The delegate
 * is not retained, so it must outlive its use here.
 */
#include "game/devtools/ZMapLoader.h"

#include "game/devtools/ZFileMapLoader.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

ZMapLoader* ZMapLoader::create(ZString* folder, XMLDomLoaderDelegate* delegate)
{
    auto* loader = new ZMapLoader();
    loader->init(folder, delegate);
    loader->autorelease();
    return loader;
}

ZMapLoader* ZMapLoader::init(ZString* projectFolder, XMLDomLoaderDelegate* mapDelegate)
{
    ZObject::init();
    location = new ZFileMapLoader();
    location->setFolder(projectFolder);
    if (projectFolder)
        projectFolder->retain();
    folder = projectFolder;
    delegate = mapDelegate;
    currentMapName = ZString::createWithUtf8("none");
    currentMapName->retain();
    return this;
}

void ZMapLoader::dealloc()
{
    zReleaseHeld(location);
    zReleaseHeld(folder);
    zReleaseHeld(currentMapName);
    ZObject::dealloc();
}

void ZMapLoader::setLocation(Location* newLocation)
{
    if (!newLocation)
        return;
    // Retained before the old one is released, so passing the current location again does not
    // destroy it.
    newLocation->retain();
    zReleaseAndSet(location, newLocation);
    location->setFolder(folder);
}

ZData* ZMapLoader::readMapData(ZString* name)
{
    return location->loadMapFile(name);
}

void ZMapLoader::onMapData(ZData* data)
{
    if (!data) {
        if (delegate)
            delegate->xmlLoaded(nullptr, currentMapName, false);
        return;
    }
    auto* document = new XMLDocument();
    document->init();
    const bool parsed = document->parseData(data) && document->root;
    if (!parsed)
        NX3::log(NX3::LogLevel::Warning, "ZMapLoader", "Map %1 is not well-formed XML", currentMapName->getUtf8String());
    if (delegate)
        delegate->xmlLoaded(parsed ? document->root : nullptr, currentMapName, parsed);
    // Released after the delegate returns, so the root is handed over while its document is still
    // held.
    document->release();
}

void ZMapLoader::loadMapNamed(ZString* name)
{
    if (name)
        name->retain();
    // A null name is stored too, and the delegate then receives it with the failure.
    zReleaseAndSet(currentMapName, name);
    onMapData(name ? location->loadMapFile(name) : nullptr);
}

void ZMapLoader::loadMap(int32_t, int32_t)
{
    // Whatever the numbers, this reports a failure under the current map name.
    onMapData(nullptr);
}
