#include "game/features/dailyrewards/DailyGiftArt.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Every part the daily gift builds, out of the sample bundle's daily-gift art: present, with its named children,
// playing each of its clips to the end, and drawn.
class DailyGiftArtRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        for (int64_t resource : {IMG_DAILY_SPIN_FTP, IMG_DAILY_SPIN_CUSTOMIZE_MARKERS, IMG_DAILY_SPIN_CANDY_GIFT,
                                 FL_DAILY_SPIN_FTP, FL_DAILY_SPIN_FTP_DAYS, FL_DAILY_SPIN_CUSTOMIZABLE,
                                 FL_DAILY_SPIN_CUSTOMIZABLE_DAYS, FL_DAILY_SPIN_CANDY_GIFT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }

    static int32_t dailyGiftLitPixels()
    {
        int32_t lit = 0;
        for (int32_t y = 0; y < kRenderSize; ++y)
            for (int32_t x = 0; x < kRenderSize; ++x)
                lit += readPixel(x, y).a > 0 ? 1 : 0;
        return lit;
    }

    /// The largest distance from the element's centre to an edge of it or of one of its layers.
    static float halfExtent(BaseElement* element)
    {
        float half = std::max(element->width, element->height) / 2.0f;
        for (int32_t i = 0; i < element->childrenCount(); ++i) {
            const BaseElement* layer = element->getChild(i);
            half = std::max({half, std::fabs(layer->x) + layer->width / 2.0f, std::fabs(layer->y) + layer->height / 2.0f});
        }
        return half;
    }

    static std::string clipsOf(const DailyGiftArtPart& part)
    {
        std::string text = "animation " + std::to_string(static_cast<int32_t>(part.animation)) + " clips";
        for (int32_t clip : part.clips)
            text += " " + std::to_string(clip);
        return text;
    }
};

TEST_F(DailyGiftArtRenderTest, EveryPartHasItsNamedChildrenPlaysItsClipsAndDraws)
{
    for (const DailyGiftArtPart& part : dailyGiftArtParts()) {
        SCOPED_TRACE(clipsOf(part));
        FlashAnimation* animation =
            FlashAnimation::createFromResource(dailyGiftArtResource(part.animation), true, part.clips);
        ASSERT_NE(animation, nullptr);
        ASSERT_GT(animation->childrenCount(), 0) << "the part has layers";
        for (const char* name : part.names)
            EXPECT_NE(animation->getChildWithName(ZString::createWithUtf8(name)), nullptr) << name;
        for (int32_t clip : part.clips) {
            Timeline* timeline = animation->getTimeline(clip);
            ASSERT_NE(timeline, nullptr) << clip;
            const float length = timeline->getLength();
            EXPECT_GE(length, 0.3f - 1e-4f) << clip;
            EXPECT_LE(length, 1.0f + 1e-4f) << clip;
        }
        // the part after its first clip (the later ones may fade it out), scaled into the test area with every
        // layer its clip places, inside the root's box or beyond it
        animation->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        root->addChild(animation);
        animation->playTimeline(part.clips.front());
        for (int32_t frame = 0; frame < 90; ++frame)
            root->update(1.0f / 60.0f);
        animation->setScale(static_cast<float>(kRenderSize) / (2.0f * halfExtent(animation)));
        drawFrame();
        EXPECT_GT(dailyGiftLitPixels(), 0);
        root->removeChild(animation);
    }
}

} // namespace
