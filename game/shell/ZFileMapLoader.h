#pragma once

#include "game/shell/ZMapLoader.h"

/// Map files shipped in the bundle under "maps/".
class ZFileMapLoader : public ZMapLoader::Location {
public:
    /// Autoreleased.
    static ZFileMapLoader* create();

    const char* className() const override { return "ZFileMapLoader"; }
    /// The bundle has no project folders.
    void setFolder(ZString*) override { }
    bool isLocal() override { return true; }
    ZData* loadAllMapsList() override;
    ZData* loadSortedList() override;
    ZData* loadMapFile(ZString* name) override;
};
