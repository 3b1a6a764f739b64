#pragma once

#include "nxkit/core/ZObject.h"

#include "nxkit/core/ZArray.h"

#include <cstdint>

class XMLDomLoaderDelegate;
class XMLNode;
class ZData;
class ZString;

/// Finds a level file ("map") by pack group and position or by name, reads it from its
/// location and hands the parsed XML to the delegate before the load returns. The
/// location is the bundle's "maps/" folder unless `setLocation` names another. The
/// lists are read again at every query; nothing is cached. Main thread.
class ZMapLoader : public ZObject {
public:
    /// Where map files come from.
    class Location : public ZObject {
    public:
        virtual void setFolder(ZString* folder) = 0;
        virtual bool isLocal() = 0;
        /// The list of every map ("allmaps.xml"), autoreleased, or null.
        virtual ZData* loadAllMapsList() = 0;
        /// The maps by group in play order ("sortedlist.xml"), autoreleased, or null.
        virtual ZData* loadSortedList() = 0;
        /// The raw bytes of the map file, autoreleased, or null.
        virtual ZData* loadMapFile(ZString* name) = 0;
    };

    /// Autoreleased, over the bundle's maps.
    static ZMapLoader* create(ZString* folder, XMLDomLoaderDelegate* delegate);

    using ZObject::init;
    /// folder: the project folder on the level-editor server; delegate: not retained.
    virtual ZMapLoader* init(ZString* folder, XMLDomLoaderDelegate* delegate);
    void dealloc() override;
    const char* className() const override { return "ZMapLoader"; }

    void setLocation(Location* location);
    Location* getLocation() const { return location; }
    bool isLocal() const { return location->isLocal(); }
    /// The file's bytes; nothing parsed, the current name unchanged.
    ZData* readMapData(ZString* name);

    /// Parses and reports: (root, current name, true), or (null, current name, false).
    virtual void onMapData(ZData* data);
    virtual void loadMapNamed(ZString* name);
    /// The map at index of the group; an index outside the group tells the delegate
    /// of a failure.
    virtual void loadMap(int32_t group, int32_t index);
    /// The group's map names in play order, without those marked "desktop";
    /// autoreleased, empty when the list or the group is missing.
    virtual ZArray<ZString>* getMapsOfGroup(int32_t group);
    /// Every map name of the all-maps list, autoreleased.
    virtual ZArray<ZString>* getAllMaps();
    virtual ZString* getCurrentMapName() const { return currentMapName; }
    /// Groups of the sorted list, the special group "100" not counted.
    virtual int32_t getGroupCount();
    virtual int32_t getMapCount(int32_t group);
    /// Null for an index outside the group.
    virtual ZString* getMapName(int32_t group, int32_t index);
    /// The next map of the group; nothing after the last.
    virtual void loadNextMap();
    virtual void reloadMap();

    /// The root of a list file, alive until the pool drains; null for no bytes or bytes that are not XML.
    static XMLNode* parseList(const ZData* bytes);

    bool isPicked() const { return picked; }
    void setPicked() { picked = true; }
    int32_t getGroup() const { return group; }
    int32_t getIndex() const { return index; }

private:
    ZString* folder = nullptr;
    int32_t group = 0;
    int32_t index = 0;
    bool picked = false;
    ZString* currentMapName = nullptr;
    Location* location = nullptr;
    XMLDomLoaderDelegate* delegate = nullptr;
};
