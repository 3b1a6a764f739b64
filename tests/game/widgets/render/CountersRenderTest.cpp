#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/widgets/ButtonFactory.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The totals read a fresh progress record; the text is laid out in the bundle's big font and the frame drawn,
// so the positions checked are the ones drawing used.
class CountersRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        ASSERT_NE(manager->loadResource(FNT_BIG_FONT, true), nullptr);
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
        // The sample atlas of the pack selection has no picture: a white one with the art's quads stands in, so
        // the icons are the only thing drawn (the font has no shader here).
        atlas = makeWhiteAtlas(IMG_MENU_PACK_SELECT, std::vector<Rect>(9, Rect{0, 0, 12, 12}));
        atlas->quadOffsets.assign(9, Vector{});
        atlas->quadOffsets[4] = Vector{52, 16}; // star_icon: its right edge 4 px left of the text quad
        atlas->quadOffsets[5] = Vector{488, 16}; // clover_icon: its left edge 4 px right of the text quad
        atlas->quadOffsets[7] = Vector{68, 20}; // _stars_total
        atlas->quadOffsets[8] = Vector{472, 20}; // _clovers_total
        bundleTexture = ImageResources::texture;
        bundleLoaded = ImageResources::loadedTexture;
        ImageResources::texture = [this](int64_t resource) {
            return resource == IMG_MENU_PACK_SELECT ? atlas.get() : bundleTexture(resource);
        };
        ImageResources::loadedTexture = [this](int64_t resource) {
            return resource == IMG_MENU_PACK_SELECT ? atlas.get() : bundleLoaded(resource);
        };
    }

    void TearDown() override
    {
        ImageResources::texture = bundleTexture;
        ImageResources::loadedTexture = bundleLoaded;
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    /// Puts the counter's held edge at x, draws the frame and returns the icon.
    BaseElement* show(Text* counter, float x)
    {
        counter->setPosition(x, kRenderSize / 2);
        root->addChild(counter);
        drawFrame();
        return counter->getChild(0);
    }

    // The first and last columns with a drawn pixel on the middle row, or -1.
    static std::pair<int32_t, int32_t> litColumns()
    {
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < kRenderSize; ++x) {
            if (readPixel(x, kRenderSize / 2).a == 0)
                continue;
            first = first < 0 ? x : first;
            last = x;
        }
        return {first, last};
    }

    /// Where the art puts the icon's edge against the text's edge, along x.
    static float gap(ResourceId text, int8_t textSide, ResourceId icon, int8_t iconSide)
    {
        return Image::getRelativeQuadOffsetAligned(text, textSide | BaseElement::VCENTER, icon,
                                                   iconSide | BaseElement::VCENTER)
            .x;
    }

    TexturePtr atlas;
    std::function<Texture2D*(int64_t)> bundleTexture;
    std::function<Texture2D*(int64_t)> bundleLoaded;
    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
};

void collectEveryStar()
{
    for (int32_t pack = 0; pack < 7; ++pack) {
        for (int32_t level = 0; level < 24; ++level)
            setLevelStars(pack, level, 3);
    }
}

struct StarsCase {
    const char* name;
    bool everyStar;
    const char* text;
};

TEST_F(CountersRenderTest, StarsTextStartsWhereTheIconEndsWhateverItsWidth)
{
    const float glue =
        gap(IMG_MENU_PACK_SELECT_M_stars_total, BaseElement::LEFT, IMG_MENU_PACK_SELECT_star_icon, BaseElement::RIGHT);
    const StarsCase cases[] = {{"fresh game", false, "0/504"}, {"every star", true, "504/504"}};
    for (const StarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.everyStar)
            collectEveryStar();
        Text* counter = createStarsCounter();
        EXPECT_STREQ(counter->getString()->getUtf8String().c_str(), c.text);
        BaseElement* icon = show(counter, 40);
        ASSERT_GT(icon->width, 0.0f);
        EXPECT_FLOAT_EQ(counter->drawX, 40) << "the text's left edge is held at its place";
        EXPECT_EQ(litColumns(), std::make_pair(40 - 4 - 12, 40 - 4 - 1)) << "the icon drawn 4 px left of the edge";
        EXPECT_FLOAT_EQ(icon->drawX + icon->width, counter->drawX + glue) << "the icon's right edge";
        EXPECT_FLOAT_EQ(icon->drawY + icon->height / 2, counter->drawY + counter->height / 2 - 4) << "4 px higher, as in the art";
        root->removeChild(counter);
    }
}

TEST_F(CountersRenderTest, CloversTextEndsWhereTheIconStarts)
{
    const float glue = gap(IMG_MENU_PACK_SELECT_M_clovers_total, BaseElement::RIGHT, IMG_MENU_PACK_SELECT_clover_icon,
                           BaseElement::LEFT);
    setLevelStatus(0, 3, 1 | 8, false);
    setLevelStatus(5, 20, 8, false);
    Text* counter = createCloversCounter();
    EXPECT_STREQ(counter->getString()->getUtf8String().c_str(), "2");
    BaseElement* icon = show(counter, 20);
    ASSERT_GT(icon->width, 0.0f);
    EXPECT_FLOAT_EQ(counter->drawX + counter->width, 20) << "the text's right edge is held at its place";
    EXPECT_EQ(litColumns(), std::make_pair(20 + 4, 20 + 4 + 11)) << "the icon drawn 4 px right of the edge";
    EXPECT_FLOAT_EQ(icon->drawX, counter->drawX + counter->width + glue) << "the icon's left edge";
}

} // namespace
