/*
 * Runs the manager's creators on the mini bundle and checks the textures, fonts and element trees
 * they make. Some tests go through loadResource and the bundle's table; others copy a table
 * record, change a few fields and call the creator directly, which isolates one rule. Geometry is
 * compared in design units, after the pixel values have been divided by a scale. Tests that ask
 * through Image or TextResources install the resource hooks first, because those static look-ups
 * reach the manager through them.
 */
#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontWithShadow.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/PrerenderedFont.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "tests/app/ResourceTestSupport.h"

#include <map>
#include <utility>

using namespace MiniBundle;

namespace {

using KernPairs = std::map<std::pair<uint32_t, uint32_t>, int16_t>;

// Reads a big-endian 16-bit number: the bytes 01 2C give 1 * 256 + 44 = 300.
uint16_t big16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

/// The pairs of the font's "kern" table, by glyph index.
KernPairs kernPairs(NX3::IFont& font)
{
    size_t length = 0;
    // The tag is the four ASCII letters of "kern", one per byte.
    const uint8_t* bytes = font.getFontTable(0x6B65726E, length);
    KernPairs pairs;
    // The pairs start at byte 18, after a 4-byte table header and a 14-byte format 0 subtable
    // header. A missing or shorter table gives an empty map, so a caller can't tell "no table"
    // from "no pairs".
    if (!bytes || length < 18)
        return pairs;
    const uint16_t count = big16(bytes + 10);
    for (uint16_t i = 0; i < count; ++i) {
        // A record is 6 bytes: left glyph, right glyph, amount. Pair 1 therefore starts at byte
        // 24.
        const uint8_t* pair = bytes + 18 + 6 * i;
        // The cast restores the sign, so FFFD reads as -3. Assignment keeps the last record of a
        // repeated pair, so the "4,AV,9,AV" case below would see 9 if the font's table held both
        // amounts.
        pairs[{big16(pair), big16(pair + 2)}] = static_cast<int16_t>(big16(pair + 4));
    }
    return pairs;
}

// Gives null for a null object, another type or a wrapper without a font resource, so a failed
// load ends in the caller's assertion and not in a crash.
std::shared_ptr<NX3::IFont> fontOf(ZObject* object)
{
    auto* wrapper = dynamic_cast<NX2FontResourceWrapper*>(object);
    return wrapper && wrapper->getFontResource() ? wrapper->getFontResource()->getFont() : nullptr;
}

/// Saves and restores the screen layout's scale pair.
class ScreenScale {
public:
    ScreenScale(float sx, float sy) : savedX(ScreenSizeMgr::scaleX), savedY(ScreenSizeMgr::scaleY)
    {
        ScreenSizeMgr::scaleX = sx;
        ScreenSizeMgr::scaleY = sy;
    }
    // A failing ASSERT returns from the test at once; the destructor still puts the shared scale
    // back for the tests that follow.
    ~ScreenScale()
    {
        ScreenSizeMgr::scaleX = savedX;
        ScreenSizeMgr::scaleY = savedY;
    }

private:
    float savedX;
    float savedY;
};

} // namespace

using ResourceCreatorsTest = ResourceTest;

TEST_F(ResourceCreatorsTest, AtlasGeometryIsTheSameDesignSizeInBothSets)
{
    for (int32_t resolutionClass : {2, 5}) {
        SCOPED_TRACE(resolutionClass);
        // The class is set before the load because it decides which of the atlas's two files and
        // records is taken.
        manager->currentClass = resolutionClass;
        auto* texture = dynamic_cast<Texture2D*>(manager->loadResource(IMG_LOGO, false));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->resource, IMG_LOGO);
        EXPECT_FLOAT_EQ(texture->contentWidth, 8.0f);
        EXPECT_FLOAT_EQ(texture->contentHeight, 4.0f);
        ASSERT_EQ(texture->quadCapacity, 2);
        const Rect quad = texture->getQuadRect(1);
        EXPECT_FLOAT_EQ(quad.x, 4.0f);
        EXPECT_FLOAT_EQ(quad.width, 4.0f);
        EXPECT_FLOAT_EQ(quad.height, 2.0f);
        EXPECT_FLOAT_EQ(texture->quadOffsets[1].x, 5.0f);
        EXPECT_FLOAT_EQ(texture->quadOffsets[1].y, 1.0f);
        // The untrimmed size, 10 by 6, is that of the picture before its empty border was cut, so
        // it exceeds the 8 by 4 content.
        EXPECT_FLOAT_EQ(texture->untrimmedWidth, 10.0f);
        EXPECT_FLOAT_EQ(texture->untrimmedHeight, 6.0f);
        // The manager's table keeps the first object of a number, so this class's texture has to
        // go before the next class is loaded.
        manager->unloadResource(IMG_LOGO);
    }
}

TEST_F(ResourceCreatorsTest, ScreenScaleRecordIgnoresTheScaleTable)
{
    const ScreenScale screen(2.0f, 2.0f);
    // One quad in pixels: x, y, width, height. At screen scale 2 it becomes x 1, width 4 and
    // height 2. The 5.0 arguments passed below must not enter: dividing by them would give x 0.4.
    const float quads[4] = {2, 2, 8, 4};
    // A copy, so the changes stay out of the bundle's own table.
    TextureInfo info = table.logoSmall;
    info.scaleByClass = 0;
    info.quadCount = 1;
    info.quads = quads;
    info.offsets = nullptr;
    Texture2D* texture = manager->createTexture(table.logo[0].fileName, &info, 77, false, 5.0f, 5.0f);
    ASSERT_NE(texture, nullptr);
    const Rect quad = texture->getQuadRect(0);
    EXPECT_FLOAT_EQ(quad.x, 1.0f);
    EXPECT_FLOAT_EQ(quad.width, 4.0f);
    EXPECT_FLOAT_EQ(quad.height, 2.0f);
    EXPECT_FLOAT_EQ(texture->untrimmedWidth, 5.0f);
}

TEST_F(ResourceCreatorsTest, SinglePictureKeepsNoUntrimmedSize)
{
    const ScreenScale screen(2.0f, 2.0f);
    installResourceHooks(manager);
    auto* texture = dynamic_cast<Texture2D*>(manager->loadResource(IMG_SOLID, false));
    ASSERT_NE(texture, nullptr);
    // Zero here means that no separate untrimmed size is kept, yet getTextureSize below must still
    // answer with the picture's real size and not with 0.
    EXPECT_EQ(texture->untrimmedWidth, 0.0f);
    EXPECT_EQ(texture->quadCapacity, 0);
    const Vector size = Image::getTextureSize(IMG_SOLID);
    EXPECT_FLOAT_EQ(size.x, 2.0f) << "a 4-pixel picture at screen scale 2";
    EXPECT_FLOAT_EQ(size.y, 2.0f);
}

TEST_F(ResourceCreatorsTest, ImageGeometryAgreesBeforeAndAfterLoading)
{
    installResourceHooks(manager);
    const ResourceId quad(IMG_LOGO, 1);
    // The same three questions are asked before and after findTexture loads the atlas. The answers
    // must agree, or a layout measured early would shift once the texture is there.
    const Vector sizeBefore = Image::getQuadSize(quad);
    const Vector offsetBefore = Image::getQuadOffset(quad);
    const Vector pictureBefore = Image::getTextureSize(IMG_LOGO);
    ASSERT_NE(ImageResources::findTexture(IMG_LOGO), nullptr) << "loaded on demand";
    EXPECT_TRUE(manager->isResourceLoaded(IMG_LOGO));
    const Vector sizeAfter = Image::getQuadSize(quad);
    const Vector offsetAfter = Image::getQuadOffset(quad);
    const Vector pictureAfter = Image::getTextureSize(IMG_LOGO);
    EXPECT_FLOAT_EQ(sizeBefore.x, 4.0f);
    EXPECT_FLOAT_EQ(sizeBefore.y, 2.0f);
    EXPECT_FLOAT_EQ(sizeAfter.x, sizeBefore.x);
    EXPECT_FLOAT_EQ(sizeAfter.y, sizeBefore.y);
    EXPECT_FLOAT_EQ(offsetAfter.x, offsetBefore.x);
    EXPECT_FLOAT_EQ(offsetAfter.y, offsetBefore.y);
    EXPECT_FLOAT_EQ(pictureBefore.x, 10.0f);
    EXPECT_FLOAT_EQ(pictureAfter.x, pictureBefore.x);
    EXPECT_FLOAT_EQ(pictureAfter.y, pictureBefore.y);
}

TEST_F(ResourceCreatorsTest, HooksAnswerForThisManagerUntilItGoes)
{
    installResourceHooks(manager);
    manager->loadResource(STR_MENU, true);
    manager->loadResource(FNT_SMALL, true);
    const std::string path = Texture2D::resourceFilePath(IMG_LOGO);
    EXPECT_EQ(path, MiniBundle::folder() + "/logo_640_960.png");
    ZString* play = TextResources::findString(ResourceId(STR_MENU, 0));
    EXPECT_EQ(play ? play->getUtf8String() : std::string(), "Play");
    EXPECT_NE(TextResources::findFontResource(FNT_SMALL), nullptr);
    // The strings are loaded under this number, but they are no font, so the font look-up answers
    // null instead of an object of the wrong type.
    EXPECT_EQ(TextResources::findFontResource(STR_MENU), nullptr);
    manager->release();
    // The test has given up its reference, so the fixture's pointer must not keep pointing at the
    // released manager.
    manager = nullptr;
    EXPECT_FALSE(Texture2D::resourceFilePath);
    // The look-up itself stays callable without a manager and answers null.
    EXPECT_EQ(TextResources::findString(ResourceId(STR_MENU, 0)), nullptr);
}

struct KerningCase {
    const char* name;
    // Amounts and two-character pairs take turns, separated by commas. "5,AV" puts 5 between A and
    // V, which are glyphs 0 and 1, so the expected entry is {0, 1} with 5.
    const char* kerning;
    KernPairs pairs;
};

// glyph indices: A 0, V 1, T 2, o 3
const KerningCase kKerningCases[] = {
    {"two pairs", "5,AV,-3,To", {{{0, 1}, 5}, {{2, 3}, -3}}},
    {"a three-character pair is skipped", "5,AVX,-3,To", {{{2, 3}, -3}}},
    {"a trailing amount is ignored", "5,AV,-3", {{{0, 1}, 5}}},
    {"an amount that is no number is 0", "x,AV", {{{0, 1}, 0}}},
    {"the first amount of a pair wins", "4,AV,9,AV", {{{0, 1}, 4}}},
    {"a character the font lacks", "4,AZ", {}},
    {"empty", "", {}},
};

TEST_F(ResourceCreatorsTest, KerningPairsOfAPrerenderedFont)
{
    for (const KerningCase& c : kKerningCases) {
        SCOPED_TRACE(c.name);
        PrerenderedFontInfo info = table.fontInfo;
        // Only the kerning text differs between the cases; the rest of the record is the bundle's.
        info.kerning = ZString::createWithUtf8(c.kerning);
        NX2FontResourceWrapper* wrapper =
            manager->createPrerenderedFont(table.font.fileName, &info, FNT_SMALL, false, 1.0f, 1.0f);
        const std::shared_ptr<NX3::IFont> font = fontOf(wrapper);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(kernPairs(*font), c.pairs);
    }
}

TEST_F(ResourceCreatorsTest, PrerenderedFontFromTheBundle)
{
    const std::shared_ptr<NX3::IFont> font = fontOf(manager->loadResource(FNT_SMALL, false));
    ASSERT_NE(font, nullptr);
    EXPECT_NE(dynamic_cast<NX::PrerenderedFont*>(font.get()), nullptr);
    // Glyph indices follow the order A, V, T, o, so T is 2.
    EXPECT_EQ(font->getGlyph('T').index, 2);
    EXPECT_FLOAT_EQ(font->getGlyphAdvance(font->getGlyph('T').index), 5.0f) << "quad width 3 plus spacing 2";
    EXPECT_EQ(font->getLineGap(), -20.0f);
    EXPECT_EQ(kernPairs(*font), (KernPairs{{{0, 1}, -3}}));
}

struct FontSetCase {
    const char* name;
    uint8_t effect;
    // Null leaves the set without a system font.
    const char* systemFont;
    bool shadowed;
    // Tells who answers for B, which the test excludes from the first font file: the system font
    // if there is one, otherwise the shared dummy font.
    bool excludedGoesToSystem;
};

const FontSetCase kFontSetCases[] = {
    {"FreeType only", 0, nullptr, false, false},
    {"system font last", 0, "Helvetica", false, true},
    {"every member shadowed", 2, "Helvetica", true, true},
};

TEST_F(ResourceCreatorsTest, FontSetJoinsItsFontsWithTheSystemFontLast)
{
    for (const FontSetCase& c : kFontSetCases) {
        SCOPED_TRACE(c.name);
        FontSetInfo info = table.fontSetInfo;
        info.effect = c.effect;
        info.shadowOffsetX = 2;
        info.shadowOffsetY = 2;
        info.shadowIntensity = 1.0f;
        info.systemFontName = c.systemFont ? ZString::createWithUtf8(c.systemFont) : nullptr;
        info.systemFontSize = 16;
        info.fontFiles[0].excludedCharacters = ZString::createWithUtf8("B");
        const std::shared_ptr<NX3::IFont> font = fontOf(manager->createFontSet(&info));
        ASSERT_NE(dynamic_cast<NX3::CompositeFont*>(font.get()), nullptr);
        const NX3::GlyphRef a = font->getGlyph('A');
        // The glyph carries the font that answered for it, and that member's type is what the test
        // checks next.
        ASSERT_NE(a.font, nullptr);
        EXPECT_NE(a.index, -1);
        if (c.shadowed)
            EXPECT_NE(dynamic_cast<NX3::FontWithShadow*>(a.font.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<NX3::FreeTypeFont*>(a.font.get()), nullptr);
        const NX3::GlyphRef b = font->getGlyph('B');
        if (!c.excludedGoesToSystem)
            EXPECT_EQ(b.font, NX3::DummyFont::sharedInstance);
        else if (c.shadowed)
            EXPECT_NE(dynamic_cast<NX3::FontWithShadow*>(b.font.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<NX2::SystemFont*>(b.font.get()), nullptr);
    }
}

TEST_F(ResourceCreatorsTest, ElementFilesByTheirFlagByte)
{
    auto* menu = dynamic_cast<BaseElement*>(manager->loadResource(FL_MENU, true));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name ? menu->name->getUtf8String() : std::string(), "menu.pb");
    EXPECT_EQ(menu->childrenCount(), 2);
    EXPECT_NE(menu->getChildWithName(ZString::createWithUtf8("second")), nullptr);

    installResourceHooks(manager);
    // The XML file refers to a string of this resource, so the strings are loaded before the tree
    // is built and its label asks for them.
    manager->loadResource(STR_MENU, true);
    auto* xml = dynamic_cast<BaseElement*>(manager->loadResource(FL_MENU_XML, true));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->childrenCount(), 3);
    auto* label = dynamic_cast<Text*>(xml->getChild(1));
    ASSERT_NE(label, nullptr) << "a Text node becomes a text element with the manager's string";
    EXPECT_EQ(label->getString() ? label->getString()->getUtf8String() : std::string(), "Play");

    // the flag, not the name, picks the parser: serialized bytes are no XML
    const uint8_t xmlFlag = 1;
    // These are the bytes that gave the two-child menu above. Read as XML they must give null and
    // not a partly built element.
    EXPECT_EQ(manager->createElement(table.menu.fileName, &xmlFlag), nullptr);
}
