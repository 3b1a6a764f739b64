#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/widgets/ButtonFactory.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

#include <memory>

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
    }

    void TearDown() override
    {
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    /// Puts the counter's held edge at x, draws it and returns the icon.
    BaseElement* show(Text* counter, float x)
    {
        counter->setPosition(x, kRenderSize / 2);
        root->addChild(counter);
        drawFrame();
        return counter->getChild(0);
    }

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
    const float gap = Image::getRelativeQuadOffsetAligned(IMG_MENU_PACK_SELECT_M_stars_total,
                                                          BaseElement::LEFT | BaseElement::VCENTER,
                                                          IMG_MENU_PACK_SELECT_star_icon,
                                                          BaseElement::RIGHT | BaseElement::VCENTER)
                          .x;
    const StarsCase cases[] = {{"fresh game", false, "0/504"}, {"every star", true, "504/504"}};
    for (const StarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.everyStar)
            collectEveryStar();
        Text* counter = createStarsCounter();
        EXPECT_STREQ(counter->getString()->getUtf8String().c_str(), c.text);
        BaseElement* icon = show(counter, 8);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(counter->drawX, 8) << "the text's left edge is held at its place";
        EXPECT_FLOAT_EQ(icon->drawX + icon->width, counter->drawX + gap) << "the icon's right edge";
        EXPECT_FLOAT_EQ(icon->drawY + icon->height / 2, counter->drawY + counter->height / 2);
        root->removeChild(counter);
    }
}

TEST_F(CountersRenderTest, CloversTextEndsWhereTheIconStarts)
{
    const float gap = Image::getRelativeQuadOffsetAligned(IMG_MENU_PACK_SELECT_M_clovers_total,
                                                          BaseElement::RIGHT | BaseElement::VCENTER,
                                                          IMG_MENU_PACK_SELECT_clover_icon,
                                                          BaseElement::LEFT | BaseElement::VCENTER)
                          .x;
    setLevelStatus(0, 3, 1 | 8, false);
    setLevelStatus(5, 20, 8, false);
    Text* counter = createCloversCounter();
    EXPECT_STREQ(counter->getString()->getUtf8String().c_str(), "2");
    BaseElement* icon = show(counter, 56);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(counter->drawX + counter->width, 56) << "the text's right edge is held at its place";
    EXPECT_FLOAT_EQ(icon->drawX, counter->drawX + counter->width + gap) << "the icon's left edge";
}

} // namespace
