/*
 * Turns a group and position, or a name, into a parsed map for the delegate. loadMap looks the
 * name up in the sorted list, loadMapNamed makes it current and fetches the bytes from the
 * location, and onMapData parses them and reports, failures included. The group and index
 * remembered by loadMap are what loadNextMap counts from, while reloadMap uses only the current
 * name.
 */
#include "game/shell/ZMapLoader.h"

#include "game/shell/ZFileMapLoader.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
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
    // A placeholder, so that a report made before any load still carries a name.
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
    // Null is ignored because the other methods use the location without a check. The retain comes
    // before the release in case the same location is set again.
    if (!newLocation)
        return;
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
    // A document without a root counts as failed too, so a report of success always has a root.
    const bool parsed = document->parseData(data) && document->root;
    // a document refused past a bound has had its line
    if (!parsed && !document->refusedPastBound)
        NX3::log(NX3::LogLevel::Warning, "ZMapLoader", "Map %1 is not well-formed XML", currentMapName->getUtf8String());
    if (delegate)
        delegate->xmlLoaded(parsed ? document->root : nullptr, currentMapName, parsed);
    // Released only after the delegate has returned, since the root belongs to the document; a
    // delegate must take what it needs during the call.
    document->release();
}

void ZMapLoader::loadMapNamed(ZString* name)
{
    if (name)
        name->retain();
    zReleaseAndSet(currentMapName, name);
    onMapData(name ? location->loadMapFile(name) : nullptr);
}

void ZMapLoader::loadMap(int32_t mapGroup, int32_t mapIndex)
{
    // Stored before the lookup, so a failed load moves the position too. The failure is then
    // reported under the previous map's name, as only loadMapNamed changes that.
    group = mapGroup;
    index = mapIndex;
    ZString* name = getMapName(mapGroup, mapIndex);
    if (name) {
        loadMapNamed(name);
        return;
    }
    NX3::log(NX3::LogLevel::Warning, "ZMapLoader", "No map %2 in group %1", mapGroup, mapIndex);
    onMapData(nullptr);
}

XMLNode* ZMapLoader::parseList(const ZData* bytes)
{
    if (!bytes)
        return nullptr;
    auto* document = new XMLDocument();
    document->init();
    // The document owns the nodes, so it is left to the pool instead of being released here, which
    // would free the root being returned.
    document->autorelease();
    return document->parseData(bytes) ? document->root : nullptr;
}

namespace {

ZString* attributeText(const XMLNode* node, const char* name)
{
    return node->getAttribute(ZString::createWithCString(name), nullptr);
}

} // namespace

ZArray<ZString>* ZMapLoader::getMapsOfGroup(int32_t mapGroup)
{
    ZArray<ZString>* names = ZArray<ZString>::create();
    const XMLNode* root = parseList(location->loadSortedList());
    ZArray<XMLNode>* groups = root ? root->getChildren() : nullptr;
    for (int32_t g = 0; groups && g < groups->count(); ++g) {
        const XMLNode* node = groups->objectAtIndex(g);
        // A group without an "id" reads as 0 and so matches group 0.
        if (!node || node->getIntAttribute(ZString::createWithCString("id"), 0) != mapGroup)
            continue;
        // only the first group of an id counts
        ZArray<XMLNode>* maps = node->getChildren();
        for (int32_t m = 0; maps && m < maps->count(); ++m) {
            const XMLNode* map = maps->objectAtIndex(m);
            ZString* desktop = map ? attributeText(map, "desktop") : nullptr;
            ZString* name = map ? attributeText(map, "short") : nullptr;
            // Keeps maps whose "desktop" is absent or "0". Of three maps with "0", "1" and none,
            // the first and third remain, at indexes 0 and 1: map indexes count only the names
            // kept.
            if (name && (!desktop || desktop->isEqualToString(ZString::createWithCString("0"))))
                names->addObject(name);
        }
        break;
    }
    return names;
}

ZArray<ZString>* ZMapLoader::getAllMaps()
{
    ZArray<ZString>* names = ZArray<ZString>::create();
    const XMLNode* root = parseList(location->loadAllMapsList());
    ZArray<XMLNode>* maps = root ? root->getChildren() : nullptr;
    for (int32_t m = 0; maps && m < maps->count(); ++m) {
        const XMLNode* map = maps->objectAtIndex(m);
        // Desktop maps are included here, unlike in getMapsOfGroup; only entries without a "short"
        // name drop out.
        if (ZString* name = map ? attributeText(map, "short") : nullptr)
            names->addObject(name);
    }
    return names;
}

int32_t ZMapLoader::getGroupCount()
{
    const XMLNode* root = parseList(location->loadSortedList());
    ZArray<XMLNode>* groups = root ? root->getChildren() : nullptr;
    int32_t count = 0;
    for (int32_t g = 0; groups && g < groups->count(); ++g) {
        const XMLNode* node = groups->objectAtIndex(g);
        ZString* id = node ? attributeText(node, "id") : nullptr;
        // Groups with ids 1, 2 and 100 count as 2. A group without an id is counted as well.
        if (node && !(id && id->isEqualToString(ZString::createWithCString("100"))))
            ++count;
    }
    return count;
}

int32_t ZMapLoader::getMapCount(int32_t mapGroup)
{
    return getMapsOfGroup(mapGroup)->count();
}

ZString* ZMapLoader::getMapName(int32_t mapGroup, int32_t mapIndex)
{
    return getMapsOfGroup(mapGroup)->objectAtIndex(mapIndex);
}

void ZMapLoader::loadNextMap()
{
    // With 5 maps, index 4 is the last: 5 equals 4 + 1 and nothing happens, not even a report. In
    // an empty group at index 0 the test fails, and loadMap reports the failure.
    if (getMapCount(group) == index + 1)
        return;
    loadMap(group, index + 1);
}

void ZMapLoader::reloadMap()
{
    // Passes a copy because loadMapNamed releases the current name while setting the new one. The
    // file is read again; group and index stay.
    loadMapNamed(ZString::createCopy(currentMapName));
}
