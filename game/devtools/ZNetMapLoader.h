#pragma once

#include "game/devtools/ZMapLoader.h"

/// Map files of the level-editor server. The server is not part of this build, so every
/// read fails and the map loader reports the failure to its delegate.
class ZNetMapLoader : public ZMapLoader::Location {
public:
    /// Autoreleased.
    static ZNetMapLoader* create();

    const char* className() const override { return "ZNetMapLoader"; }
    void setFolder(ZString*) override { }
    bool isLocal() override { return false; }
    ZData* loadMapFile(ZString*) override { return nullptr; }
};
