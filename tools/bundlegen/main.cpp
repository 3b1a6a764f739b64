// bundlegen: turns the committed asset sources into the generated resource tables and the sample bundle.
// Usage: bundlegen ASSETS_FOLDER FONT_FILE TABLE_FOLDER [BUNDLE_FOLDER]

#include "BundleWriter.h"

#include <cstdio>
#include <filesystem>

namespace {

BundleGeometry layoutAll(const SourceData& data, Raster& raster)
{
    BundleGeometry geometry;
    for (const ResourceRow& row : data.resources) {
        if (row.file.empty())
            continue;
        const ArtFile* art = nullptr;
        for (const ArtFile& a : data.arts)
            if (a.symbol == row.symbol)
                art = &a;
        for (int set = 0; set < 2; ++set) {
            if (row.kind == "texture")
                geometry.textures[set][row.symbol] = layoutTexture(data, row, data.textures.at(row.symbol), art, set);
            else if (row.kind == "font")
                geometry.fonts[set][row.symbol] = raster.renderFont(data.fonts.at(row.symbol), set);
        }
    }
    return geometry;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bundlegen ASSETS_FOLDER FONT_FILE TABLE_FOLDER [BUNDLE_FOLDER]\n");
        return 2;
    }
    SourceData data;
    Raster raster;
    if (!loadSourceData(argv[1], data) || !raster.open(argv[2]))
        return 1;
    const BundleGeometry geometry = layoutAll(data, raster);
    std::filesystem::create_directories(argv[3]);
    if (!writeTables(data, geometry, argv[3]))
        return 1;
    if (argc > 4) {
        std::filesystem::create_directories(argv[4]);
        if (!writeBundle(data, geometry, raster, argv[4]))
            return 1;
    }
    return 0;
}
