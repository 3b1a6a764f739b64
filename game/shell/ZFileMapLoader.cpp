/*
 * Reads single maps and both list files from the bundle through one method, loadMapFile.
 */
#include "game/shell/ZFileMapLoader.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZString.h"

ZFileMapLoader* ZFileMapLoader::create()
{
    auto* location = new ZFileMapLoader();
    location->init();
    location->autorelease();
    return location;
}

ZData* ZFileMapLoader::loadAllMapsList()
{
    return loadMapFile(ZString::createWithCString("allmaps.xml"));
}

ZData* ZFileMapLoader::loadSortedList()
{
    return loadMapFile(ZString::createWithCString("sortedlist.xml"));
}

ZData* ZFileMapLoader::loadMapFile(ZString* name)
{
    // "sortedlist.xml" is read as "maps/sortedlist.xml". A null name or a missing resource manager
    // gives null, which ZMapLoader treats as a failed map or an empty list.
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    // the bundle path refuses ".." parts, so a name never leaves the maps
    return resources && name ? resources->readBundleFile(ZString::concat(U"maps/", name)) : nullptr;
}
