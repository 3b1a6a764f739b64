// bundlegen: turns the committed asset sources into the generated resource tables and the sample bundle.
// Usage: bundlegen [--labels] ASSETS_FOLDER FONT_FILE TABLE_FOLDER [BUNDLE_FOLDER]
//        (--labels prints each quad's layer name on its picture, for developers)
//        bundlegen --sign KEY_FILE PAYLOAD_FILE OUT_FILE   (a digest-verified data file)

#include "BundleWriter.h"
#include "SignedFile.h"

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
    if (argc == 5 && std::string(argv[1]) == "--sign")
        return signFile(argv[2], argv[3], argv[4]) ? 0 : 1;
    const bool labels = argc > 1 && std::string(argv[1]) == "--labels";
    if (labels) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bundlegen [--labels] ASSETS_FOLDER FONT_FILE TABLE_FOLDER [BUNDLE_FOLDER]\n"
                             "       bundlegen --sign KEY_FILE PAYLOAD_FILE OUT_FILE\n");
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
        if (!writeBundle(data, geometry, raster, argv[4], labels))
            return 1;
        // data files written by hand (the game-design document) go into the bundle as they are
        std::error_code error;
        std::filesystem::copy(std::filesystem::path(argv[1]) / "maps", std::filesystem::path(argv[4]) / "maps",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              error);
        if (error) {
            std::fprintf(stderr, "bundlegen: cannot copy the maps folder: %s\n", error.message().c_str());
            return 1;
        }
    }
    return 0;
}
