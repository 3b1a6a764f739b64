#pragma once

#include "Raster.h"
#include "TextureLayout.h"

/// The geometry of every texture and font variant, keyed by symbol, index 0 for class 2 and 1 for class 5.
struct BundleGeometry {
    std::map<std::string, TextureLayout> textures[2];
    std::map<std::string, FontAtlas> fonts[2];
};

/// Writes the definition table, the symbol map, the layer-path map and the level resource table as C++ into the folder.
bool writeTables(const SourceData& data, const BundleGeometry& geometry, const std::string& folder);
