#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class XMLDomLoaderDelegate;
class ZData;
class ZString;

/// Finds a level file ("map") by name, reads it from its location and hands the parsed
/// XML to the delegate before the load returns. The location is the bundle's "maps/"
/// folder unless `setLocation` names another. Main thread.
class ZMapLoader : public ZObject {
public:
    /// Where map files come from.
    class Location : public ZObject {
    public:
        virtual void setFolder(ZString* folder) = 0;
        virtual bool isLocal() = 0;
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
    /// Maps by pack group and position need the sorted list, which this build does not
    /// ship: the delegate is told of a failure.
    virtual void loadMap(int32_t group, int32_t index);
    virtual ZString* getCurrentMapName() const { return currentMapName; }

private:
    ZString* folder = nullptr;
    ZString* currentMapName = nullptr;
    Location* location = nullptr;
    XMLDomLoaderDelegate* delegate = nullptr;
};
