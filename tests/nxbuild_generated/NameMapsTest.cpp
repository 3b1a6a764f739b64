/*
 * Looks up names in the generated symbol and layer tables, compares the answers with fixed
 * numbers, then cross-checks the layer table against the texture catalogue. Two helpers turn a
 * failed lookup into an empty optional, so hits and misses go through the same equality check. A
 * layer's value packs its resource number times 65536 plus the quad index.
 */
#include "nxbuild_generated/PsdLayerTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxbuild_generated/ResourceSymbolTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

std::optional<int64_t> symbol(const std::string& name)
{
    auto it = ResourceSymbolTable.find(name);
    return it == ResourceSymbolTable.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// Returns the packed id and not the resource number, so expected values carry the quad index in
// the low 16 bits.
std::optional<int64_t> layer(const std::string& path)
{
    auto it = PsdLayerTable.find(path);
    return it == PsdLayerTable.end() ? std::nullopt : std::optional<int64_t>(it->second.value);
}

TEST(ResourceSymbolTable, AnswersByExactName)
{
    EXPECT_EQ(symbol("FNT_BIG_FONT"), 33048225);
    EXPECT_EQ(symbol("STR_MENU"), 97044803);
    EXPECT_EQ(symbol("SND_MENU_TAP_01"), 57208039);
    EXPECT_EQ(symbol("SND_MENU_TAP_02"), 57208038);
    EXPECT_EQ(symbol("IMG_HUD"), IMG_HUD);
    // The misses differ from real names by case, a trailing space or missing letters, so trimming,
    // case folding or prefix matching would show up here.
    for (const char* missing : {"fnt_big_font", "FNT_BIG_FONT ", "IMG_", ""})
        EXPECT_EQ(symbol(missing), std::nullopt) << '"' << missing << '"';
}

TEST(PsdLayerTable, AnswersByExactPath)
{
    EXPECT_EQ(layer("halvo_logo.psd/logo_steam"), 1793823866880LL);
    EXPECT_EQ(layer("halvo_logo.psd/logo_bubble"), 1793823866886LL);
    EXPECT_EQ(layer("halvo_logo.psd/logo_steam"), IMG_STARTUP_FLASK_ASSETS * 65536);
    EXPECT_EQ(layer("vignette.psd/vignette"), 3781406162944LL);
    EXPECT_EQ(layer("numbers.psd/0"), IMG_NUMBERS * 65536);
    // Layer names are no guide to quad order: "9" is quad 1 and "1" is quad 9.
    EXPECT_EQ(layer("numbers.psd/9"), IMG_NUMBERS * 65536 + 1);
    EXPECT_EQ(layer("numbers.psd/1"), IMG_NUMBERS * 65536 + 9);
    EXPECT_EQ(layer("achievements_bg.psd/bg"), 6361596166144LL);
    EXPECT_EQ(layer("coppa_bgr.psd/Layer_1"), IMG_MENU_AGEPOPUP_BGR * 65536);
    EXPECT_EQ(layer("popup.psd/_blue_text_top"), IMG_POPUP_M_blue_text_top.value);
    for (const char* missing : {"halvo_logo.psd", "logo_steam", "halvo_logo.psd\\logo_steam", "halvo_logo/logo_steam",
                                "halvo_logo.psd/LOGO_STEAM"})
        EXPECT_EQ(layer(missing), std::nullopt) << missing;
}

/// Quad counts of Part-listed art files, and every atlas's count against its layers.
TEST(PsdLayerTable, LayersMatchTheAtlasQuads)
{
    ASSERT_EQ(PsdLayerTable.size(), 2669u);
    std::map<int64_t, int> layers;
    for (const auto& [path, id] : PsdLayerTable) {
        layers[id.getResource()]++;
        EXPECT_TRUE(ResourceCatalogue.count(id.getResource())) << path;
    }
    // Has to come before the lookups by number below, because operator[] would insert an entry for
    // a number without layers and change the size.
    EXPECT_EQ(layers.size(), 131u);
    const std::pair<int64_t, int> listed[] = {{IMG_STARTUP_FLASK_ASSETS, 7}, {IMG_LOADING, 44}, {IMG_HUD, 50},
                                              {IMG_POPUP, 79},              {IMG_STORE_F2P, 170}, {IMG_STORE_ASSETS, 171},
                                              {IMG_MAP_ASSETS, 131},        {IMG_DAILY_SPIN_FTP, 58}, {IMG_CROSSPROMO, 69},
                                              {IMG_MAP_MORE_GAMES, 8}};
    for (const auto& [number, count] : listed)
        EXPECT_EQ(layers[number], count) << number;
    int quads = 0;
    for (const auto& [number, records] : ResourceCatalogue) {
        // Resources without data are skipped although their layers stay in the table:
        // IMG_STORE_ASSETS counts 171 layers above but has no layout in this catalogue.
        if (records.first->kind != ResourceKind::Texture || !records.first->data)
            continue;
        const auto* small = static_cast<const TextureInfo*>(records.first[0].data);
        const auto* large = static_cast<const TextureInfo*>(records.first[1].data);
        EXPECT_EQ(small->quadCount, large->quadCount) << number;
        // Keeps textures without layers out of the comparison; their quads still join the total.
        if (layers.count(number)) {
            EXPECT_EQ(small->quadCount, layers[number]) << number;
        }
        quads += small->quadCount;
    }
    // with the classic result screen's 65
    EXPECT_EQ(quads, 2326);
}

}  // namespace
