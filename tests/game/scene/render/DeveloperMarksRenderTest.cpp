#include "game/shell/FeatureSwitches.h"
#include "game/shell/Mok2Preferences.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <memory>
#include <vector>

namespace {

const Pixel kStratosphere{0, 255, 255, 255};
const Pixel kReadoutWhite{255, 255, 255, 255};
const Pixel kReadoutWarning{255, 64, 64, 255};

/// An empty level with the developer switch and the drawing preferences as each case sets them, and the text
/// services to lay out the small font; with the switch the background is left out.
class DeveloperMarksRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
        auto services = NX3::Services::instance();
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
        loadArt({FNT_SMALL_FONT});
    }

    void TearDown() override
    {
        setDebugEnabledForTesting(false);
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        GadgetArtRenderTest::TearDown();
        auto services = NX3::Services::instance();
        services->set<NX3::IFontTextureManager>(nullptr);
        services->set<NX3::IFontProvider>(nullptr);
        services->set<NX3::IIncrementalAtlasPackerFactory>(nullptr);
    }

    void setSwitches(bool developer, bool stratosphere)
    {
        setDebugEnabledForTesting(developer);
        LevelNeighbours::setBooleanPreference("LOW_RENDERING", true);
        LevelNeighbours::setBooleanPreference("STRATOSHPERE_RENDER", stratosphere);
    }

    /// A static body at (x, y) metres holding square polygon fixtures of the given side.
    void addStaticSquares(int32_t count, float side)
    {
        b2BodyDef def;
        def.position.Set(0.5f, 4.0f);
        b2Body* body = scene->getWorld()->CreateBody(&def);
        for (int32_t i = 0; i < count; ++i) {
            b2PolygonShape square;
            square.SetAsBox(side / 2.0f, side / 2.0f, b2Vec2(0.5f * static_cast<float>(i), 0.0f), 0.0f);
            body->CreateFixture(&square, 0.0f);
        }
    }

    /// How many pixels of the readout's corner (from (20, 40), 160 by 40) are near the colour.
    int32_t readoutPixelsLike(const Pixel& colour)
    {
        const std::vector<uint8_t> area = readPixels(20, 960 - 80, 160, 40);
        int32_t count = 0;
        for (size_t i = 0; i + 3 < area.size(); i += 4) {
            const Pixel p{area[i], area[i + 1], area[i + 2], area[i + 3]};
            count += samePixel(p, colour, 40);
        }
        return count;
    }

    Mok2Preferences* prefs = nullptr;
};

} // namespace

// The balloon design's stratosphere height (160 px in the sample design) shows as a line across the screen with the
// developer switch and its preference, and not otherwise.
TEST_F(DeveloperMarksRenderTest, TheStratosphereLineNeedsTheSwitchAndItsPreference)
{
    struct Case {
        const char* name;
        bool developer, stratosphere, drawn;
    };
    const Case kCases[] = {
        {"switch and preference", true, true, true},
        {"the preference without the switch", false, true, false},
        {"the switch without the preference", true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setSwitches(c.developer, c.stratosphere);
        loadObjects("");
        render();
        for (int32_t x : {2, 320, 637}) {
            SCOPED_TRACE(x);
            if (c.drawn) {
                EXPECT_PIXEL(readPixel(x, 160), kStratosphere, 3);
                EXPECT_PIXEL(readPixel(x, 170), kNothing, 3) << "a line, not a band";
            } else {
                EXPECT_FALSE(samePixel(readPixel(x, 160), kStratosphere, 60)) << readPixel(x, 160);
            }
        }
    }
}

// With the developer switch the static shapes' count and mean area show at the top left, in the warning colour when
// the shapes are too many or too small; without the switch nothing is written there.
TEST_F(DeveloperMarksRenderTest, TheStaticShapeReadoutWarnsOfTinyShapesUnderTheSwitch)
{
    struct Case {
        const char* name;
        bool developer;
        int32_t squares;
        float side;
        bool white, warning;
    };
    const Case kCases[] = {
        // 0.2 m squares: 0.04 m², 40 in the readout
        {"three fair shapes", true, 3, 0.2f, true, false},
        // 0.1 m squares: 0.01 m², 10 in the readout
        {"two tiny shapes", true, 2, 0.1f, false, true},
        {"no static shapes at all", true, 0, 0.0f, false, true},
        {"without the switch", false, 3, 0.2f, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setSwitches(c.developer, false);
        loadObjects("");
        addStaticSquares(c.squares, c.side);
        render();
        const int32_t white = readoutPixelsLike(kReadoutWhite);
        const int32_t warning = readoutPixelsLike(kReadoutWarning);
        EXPECT_EQ(white > 20, c.white) << white << " white pixels";
        EXPECT_EQ(warning > 20, c.warning) << warning << " warning pixels";
    }
}
