/*
 * Checks the generated resource constants and both catalogues against counts, sizes and file names
 * written out by hand. Numbers are recomputed from the names by a second implementation of the
 * hash, so the generator is not tested against itself. The lookup helpers build on each other: a
 * number leads to its records, a record to its texture layout or file name. The last test compares
 * the main catalogue with the no-ads one, entry by entry.
 */
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxbuild_generated/PsdLayerTable.h"
#include "nxbuild_generated/ResourceSymbolTable.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

/// The numbering rule, written out independently of the generator.
int64_t numberByRule(const std::string& name)
{
    // Multiplying as unsigned lets overflow wrap modulo 2^32, where signed overflow would be
    // undefined. For "AB" the loop gives 65, then 65 * 31 + 66 = 2081.
    int32_t h = 0;
    for (unsigned char c : name)
        h = static_cast<int32_t>(static_cast<uint32_t>(h) * 31u + c);
    // Widening comes before the negation because the magnitude of the lowest int32_t does not fit
    // in 32 bits. The result lies between 0 and 99999998.
    int64_t wide = h;
    return (wide < 0 ? -wide : wide) % 99999999;
}

// An unknown number yields a shared empty entry instead of throwing. It is static because the
// function returns a reference, which must outlive the call.
const ResourceRecords& recordsOf(int64_t number)
{
    static const ResourceRecords none;
    auto it = ResourceCatalogue.find(number);
    return it == ResourceCatalogue.end() ? none : it->second;
}

// The cast does not look at the record's kind, so callers must pass the number of a texture. The
// result is null both for a variant past the count and for a record without data.
const TextureInfo* textureOf(int64_t number, int variant)
{
    const ResourceRecords& r = recordsOf(number);
    return variant < r.count ? static_cast<const TextureInfo*>(r.first[variant].data) : nullptr;
}

// A record without a file gives an empty string, so callers can compare names without testing for
// null first.
std::string nameOf(const ResourceInfo& info)
{
    return info.fileName ? info.fileName->getUtf8String() : std::string();
}

// The name is just a trace label and may carry a remark, so it must not be fed to the hash. The
// number comes from the generated constant, the expected value is a literal.
struct NumberCase {
    const char* name;
    int64_t number;
    int64_t expected;
};

// The pairs ending in 01 and 02 show the sign handling. For ROPE_SWING the next character raises
// the number from 37901032 to 37901033; for MENU_TAP the hash is negative, so the same step
// shrinks its magnitude from 57208039 to 57208038.
const NumberCase kNumbers[] = {
    {"SND_STARTUP_BUBBLES", SND_STARTUP_BUBBLES, 93861232},
    {"IMG_STARTUP_FLASK", IMG_STARTUP_FLASK, 86791474},
    {"IMG_STARTUP_FLASK_EMPTY", IMG_STARTUP_FLASK_EMPTY, 86879695},
    {"IMG_STARTUP_FLASK_ASSETS", IMG_STARTUP_FLASK_ASSETS, 27371580},
    {"FL_STARTUP_FLASK", FL_STARTUP_FLASK, 27412169},
    {"FNT_BIG_FONT (hash below the modulus)", FNT_BIG_FONT, 33048225},
    {"FNT_SMALL_FONT", FNT_SMALL_FONT, 49357270},
    {"SND_MENU_TAP_01 (negative hash)", SND_MENU_TAP_01, 57208039},
    {"SND_MENU_TAP_02 (negative hash, one less)", SND_MENU_TAP_02, 57208038},
    {"SND_GAMEOBJECT_ROPE_SWING_01", SND_GAMEOBJECT_ROPE_SWING_01, 37901032},
    {"SND_GAMEOBJECT_ROPE_SWING_02", SND_GAMEOBJECT_ROPE_SWING_02, 37901033},
    {"STR_MENU", STR_MENU, 97044803},
    {"IMG_HUD", IMG_HUD, 58791381},
    {"FL_HUD", FL_HUD, 77130226},
    {"IMG_VIGNETTE", IMG_VIGNETTE, 57699679},
    {"IMG_ACHIEVEMENTS_BG", IMG_ACHIEVEMENTS_BG, 97070254},
};

TEST(ResourceDefinitions, TellingNumbersFollowTheRule)
{
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number, c.expected);
    }
}

TEST(ResourceDefinitions, EveryNumberFollowsTheRuleAndIsDistinct)
{
    // Equal sizes, a catalogue hit for each name and 393 distinct numbers together prove that
    // names and catalogue entries match one to one.
    ASSERT_EQ(ResourceSymbolTable.size(), 393u);
    ASSERT_EQ(ResourceCatalogue.size(), 393u);
    std::set<int64_t> numbers;
    for (const auto& [name, number] : ResourceSymbolTable) {
        SCOPED_TRACE(name);
        EXPECT_EQ(number, numberByRule(name));
        EXPECT_GE(number, 273963);
        EXPECT_LE(number, 99905131);
        EXPECT_TRUE(ResourceCatalogue.count(number));
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 393u);
}

TEST(ResourceDefinitions, PartIdsCarryTheirResourceNumber)
{
    // Being constexpr, the id has to be packed at compile time. The value is 58791381 * 65536 + 5
    // = 3852951945221, and getResource() must drop the 5 again.
    constexpr ResourceId quad5{IMG_HUD, 5};
    EXPECT_EQ(quad5.value, 58791381LL * 65536 + 5);
    EXPECT_EQ(quad5.getResource(), IMG_HUD);
    EXPECT_EQ(IMG_STARTUP_FLASK_ASSETS_logo_steam.value, 1793823866880LL);
    EXPECT_EQ(IMG_STARTUP_FLASK_ASSETS_logo_bubble.value, 1793823866886LL);
    // String entries are packed like quads, with the entry number in the low part. An entry number
    // of 65536 or more would run into the resource number.
    EXPECT_EQ(STR_MENU_643.value, STR_MENU * 65536 + 643);
}

TEST(ResourceDefinitions, VariantsCountKindsAndClasses)
{
    // The kind serves as an index into perKind, so a new kind numbered 9 or above needs a longer
    // array.
    int variants = 0, withoutFile = 0, perKind[9] = {};
    std::set<std::string> files;
    for (const auto& [number, records] : ResourceCatalogue) {
        ASSERT_GE(records.count, 1);
        ASSERT_LE(records.count, 2);
        variants += records.count;
        perKind[static_cast<int>(records.first->kind)]++;
        withoutFile += records.first->fileName == nullptr;
        // Fixes the order of two-record resources: class 2 first, class 5 second. The tests that
        // ask for variant 0 or 1 depend on it.
        if (records.count == 2) {
            EXPECT_EQ(records.first[0].resolutionClass, 2);
            EXPECT_EQ(records.first[1].resolutionClass, 5);
        }
        for (int v = 0; v < records.count; ++v)
            if (records.first[v].fileName)
                files.insert(nameOf(records.first[v]));
    }
    // With 393 resources of one or two records each, 534 records mean that 141 resources have two.
    EXPECT_EQ(variants, 534);
    EXPECT_EQ(files.size(), 515u);
    // the classic result screen's art and hint button have files, in no group
    EXPECT_EQ(withoutFile, 13);
    // These seven counts add up to 393, the size of the catalogue, which leaves nothing for kinds
    // 4 and 8.
    EXPECT_EQ(perKind[0], 135);
    EXPECT_EQ(perKind[1], 6);
    EXPECT_EQ(perKind[2], 142);
    EXPECT_EQ(perKind[3], 5);
    EXPECT_EQ(perKind[5], 3);
    EXPECT_EQ(perKind[6], 1);
    EXPECT_EQ(perKind[7], 101);
}

TEST(ResourceDefinitions, TellingRows)
{
    const ResourceRecords& flask = recordsOf(IMG_STARTUP_FLASK);
    ASSERT_EQ(flask.count, 2);
    EXPECT_EQ(nameOf(flask.first[0]), "loaderbar_full_640_960.png");
    EXPECT_EQ(nameOf(flask.first[1]), "loaderbar_full_1536_2048.png");
    const TextureInfo* small = textureOf(IMG_STARTUP_FLASK, 0);
    const TextureInfo* large = textureOf(IMG_STARTUP_FLASK, 1);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->quadCount, 1);
    // The larger variant has its own measurements and is not simply doubled: 200 becomes 400, but
    // 178 becomes 357.
    EXPECT_EQ(small->quads[2], 178.0f);
    EXPECT_EQ(small->quads[3], 200.0f);
    EXPECT_EQ(large->quads[2], 357.0f);
    EXPECT_EQ(large->quads[3], 400.0f);
    // A layout without offsets or rotation flags has null pointers there, and -1 stands in for the
    // source size, so readers must test before using them.
    EXPECT_EQ(small->offsets, nullptr);
    EXPECT_EQ(small->rotated, nullptr);
    EXPECT_EQ(small->sourceWidth, -1.0f);

    const TextureInfo* logo = textureOf(IMG_STARTUP_FLASK_ASSETS, 0);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->sourceWidth, 491.0f);
    EXPECT_EQ(logo->sourceHeight, 550.0f);
    EXPECT_EQ(textureOf(IMG_STARTUP_FLASK_ASSETS, 1)->sourceWidth, 982.0f);
    // One flag for each of the atlas's seven quads. Both sides are reduced to zero or non-zero, so
    // the exact value stored for a set flag does not matter.
    const uint8_t turned[7] = {1, 0, 0, 1, 1, 1, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(logo->rotated[i] != 0, turned[i] != 0) << i;

    EXPECT_EQ(nameOf(*recordsOf(FL_STARTUP_FLASK).first), "halvo_splash.pb");
    EXPECT_EQ(nameOf(*recordsOf(SND_STARTUP_BUBBLES).first), "halvo_logo_bubbles.caf");
    EXPECT_EQ(nameOf(*recordsOf(YT_PLAYER_EMPTY_HTML).first), "yt_palyer_empty.html");
    EXPECT_EQ(recordsOf(BIN_INTRO).first->resolutionClass, 2);
    EXPECT_EQ(nameOf(*recordsOf(FL_CROSSPROMO_ANIMATION).first), "crosspromo_ifray_fin.pb");
    EXPECT_EQ(recordsOf(SND_IFRAY_PREFIGHT).first->kind, ResourceKind::Music);
    // The main catalogue keeps this entry, but with neither file nor data; the no-ads catalogue
    // supplies both, as the last test shows.
    EXPECT_EQ(recordsOf(IMG_STORE_ASSETS).first->fileName, nullptr);
    EXPECT_EQ(recordsOf(IMG_STORE_ASSETS).first->data, nullptr);
}

TEST(ResourceDefinitions, FiltersBlendModesAndBackgrounds)
{
    int nearest = 0;
    // Looks at bit 0 of the first record alone. Kind and data are tested first, since the cast is
    // valid just for textures that have a layout.
    for (const auto& [number, records] : ResourceCatalogue)
        if (records.first->kind == ResourceKind::Texture && records.first->data)
            nearest += (static_cast<const TextureInfo*>(records.first->data)->linearFilter & 1) == 0;
    EXPECT_EQ(nearest, 1);
    EXPECT_EQ(textureOf(IMG_STORE_F2P_RIBBONS, 0)->linearFilter, 0);

    struct ModeCase {
        const char* name;
        int64_t number;
        // Index of the one quad expected to have mode 2, while its neighbours must have mode 7.
        // For the gradients that is quad 4 of 5.
        int additive;
        int count;
    };
    const ModeCase modes[] = {{"gradients", IMG_GAME_GRADIENTS, 4, 5}, {"flames", IMG_FLAMES, 3, 4},
                              {"map common", IMG_MAP_COMMON, 7, 14}};
    for (const ModeCase& c : modes) {
        SCOPED_TRACE(c.name);
        const TextureInfo* t = textureOf(c.number, 0);
        ASSERT_TRUE(t && t->blendModes);
        // Asserted before the loop because blendModes is a bare pointer without a length, and the
        // expected count bounds the reads.
        ASSERT_EQ(t->quadCount, c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(t->blendModes[i], i == c.additive ? 2 : 7) << i;
    }
    EXPECT_EQ(textureOf(IMG_HUD, 0)->blendModes, nullptr);

    const TextureInfo* menu = textureOf(IMG_MENU_GENERAL_BGR, 0);
    EXPECT_EQ(menu->pixelFormat, 6);
    EXPECT_EQ(menu->reserved0, 2048);
    EXPECT_EQ(menu->quads[2], 800.0f);
    EXPECT_EQ(menu->quads[3], 1280.0f);
    EXPECT_EQ(textureOf(IMG_FOREST_BACK, 0)->quads[2], 852.0f);
    EXPECT_EQ(textureOf(IMG_FOREST_BACK, 1)->quads[3], 2048.0f);
}

TEST(ResourceDefinitions, FontsHaveTheirCharacterSets)
{
    // Glyphs and characters are separate columns because they can differ: the eu fonts have 170
    // glyphs for 169 characters, the en fonts 97 of each.
    struct FontCase {
        const char* name;
        int64_t number;
        int glyphs;
        int characters;
        const char* kerning;
    };
    const FontCase fonts[] = {
        {"big en", FNT_BIG_FONT, 97, 97, ""},          {"small en", FNT_SMALL_FONT, 97, 97, "-7,oj,-7,tj"},
        {"big eu", FNT_BIG_FONT_EU, 170, 169, ""},     {"small eu", FNT_SMALL_FONT_EU, 170, 169, "-7,oj,-7,tj"},
        {"big ru", FNT_BIG_FONT_RU, 166, 165, ""},     {"small ru", FNT_SMALL_FONT_RU, 166, 165, "-7,oj,-7,tj"},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.name);
        const ResourceRecords& r = recordsOf(c.number);
        ASSERT_EQ(r.count, 2);
        // Both resolutions must agree on glyph count, character count, kerning and pixel format.
        for (int v = 0; v < 2; ++v) {
            const auto* f = static_cast<const PrerenderedFontInfo*>(r.first[v].data);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->glyphCount, c.glyphs);
            EXPECT_EQ(f->characters->length(), c.characters);
            EXPECT_EQ(f->kerning->getUtf8String(), c.kerning);
            EXPECT_EQ(f->pixelFormat, 2);
        }
    }
    EXPECT_EQ(nameOf(recordsOf(FNT_BIG_FONT).first[1]), "big_font_en_1536_2048.raw");
}

TEST(ResourceDefinitions, ElementFilesNameTheirParts)
{
    EXPECT_EQ(FL_STARTUP_FLASK_logo_gradient->getUtf8String(), "logo_gradient");
    EXPECT_EQ(FL_STARTUP_FLASK_pop_6b->getUtf8String(), "pop_6b");
    EXPECT_EQ(FL_STARTUP_FLASK_logo_text->getUtf8String(), "logo_text");
    // The string starts with an underscore that cannot be told from the separator in the
    // constant's name, so part names cannot be rebuilt from identifiers.
    EXPECT_EQ(FL_LOADING_jump_back->getUtf8String(), "_jump_back");
    const ResourceInfo* splash = recordsOf(FL_STARTUP_FLASK).first;
    ASSERT_NE(splash->data, nullptr);
    EXPECT_EQ(*static_cast<const uint8_t*>(splash->data), 0);
}

// The no-ads edition's table is the main one but for its own art: there those twelve resources have their files and
// layouts, while the main table keeps them without, so the other edition draws exactly as before.
TEST(ResourceDefinitions, TheNoAdsTableGivesOnlyTheEditionsArtItsFiles)
{
    // A quad count of -1 marks a resource that is not a texture, whose data must not be read as a
    // TextureInfo.
    struct EditionCase {
        int64_t number;
        const char* firstFile;
        int quads;
    };
    const EditionCase edition[] = {
        {FL_STORE_ANIMATIONS, "store_animations.pb", -1},
        {IMG_STORE_ASSETS, "store_assets_640_960.raw.zst", 171},
        {IMG_STORE_ASSETS_MIDDLE, "store_popup_middle_640_960.raw.zst", 21},
        {IMG_MENU_MORE_GAMES, "more_games_640_960.raw.zst", 17},
        {IMG_MENU_PACK_SELECT, "pack_selection_assets_640_960.raw.zst", 90},
        {IMG_MENU_PACK_SELECT_ICONS, "pack_selection_icons_640_960.raw.zst", 14},
        {FL_MENU_PACK_SELECT_UNLOCK, "menu_pack_select_unlock.pb", -1},
        {FL_MENU_PACK_SELECT_UNLOCK_FRAME, "menu_pack_select_unlock_frame.pb", -1},
        {FL_MENU_LEVEL_SELECT_UNLOCK, "menu_level_select_unlock.pb", -1},
        {FL_MENU_PACK_SELECT_COMING_SOON, "menu_pack_select_coming_soon.pb", -1},
        {IMG_DAILY_SPIN, "daily_spin_640_960.raw.zst", 34},
        {FL_DAILY_SPIN, "daily_spin.pb", -1},
    };
    // Equal sizes, plus at() throwing for an absent number in the loops below, mean that both
    // catalogues hold the same keys.
    ASSERT_EQ(NoAdsResourceCatalogue.size(), ResourceCatalogue.size());
    std::set<int64_t> editionNumbers;
    for (const EditionCase& c : edition) {
        SCOPED_TRACE(c.firstFile);
        editionNumbers.insert(c.number);
        const ResourceRecords& main = recordsOf(c.number);
        const ResourceRecords& noAds = NoAdsResourceCatalogue.at(c.number);
        // The main entry's count indexes both record arrays below, so a mismatch has to end the
        // test here.
        ASSERT_EQ(noAds.count, main.count);
        for (int v = 0; v < main.count; ++v) {
            EXPECT_EQ(main.first[v].fileName, nullptr);
            EXPECT_EQ(main.first[v].data, nullptr);
            EXPECT_EQ(noAds.first[v].kind, main.first[v].kind);
            EXPECT_EQ(noAds.first[v].resolutionClass, main.first[v].resolutionClass);
            ASSERT_NE(noAds.first[v].data, nullptr);
            if (c.quads >= 0) {
                EXPECT_EQ(static_cast<const TextureInfo*>(noAds.first[v].data)->quadCount, c.quads);
            }
        }
        EXPECT_EQ(nameOf(noAds.first[0]), c.firstFile);
    }
    EXPECT_EQ(nameOf(NoAdsResourceCatalogue.at(IMG_MENU_PACK_SELECT).first[1]), "pack_selection_assets_1536_2048.raw.zst");
    // every other resource is the very same record in both tables
    for (const auto& [number, records] : ResourceCatalogue) {
        if (editionNumbers.count(number))
            continue;
        // Compares addresses, not contents: a separate copy with equal fields would fail too.
        EXPECT_EQ(NoAdsResourceCatalogue.at(number).first, records.first) << number;
        EXPECT_EQ(NoAdsResourceCatalogue.at(number).count, records.count) << number;
    }
}

}  // namespace
