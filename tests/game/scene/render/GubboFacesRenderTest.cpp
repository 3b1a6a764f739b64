#include "game/elements/Gubbo.h"
#include "game/shell/PurchaseHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/platform/host/PngWriter.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"

#include <cstdlib>
#include <string>

namespace {

/// How many pixels of the figure's square are near one colour of the sample art's face.
struct FaceCount {
    const char* name = nullptr;
    Pixel colour;
};

// the grin's red, the frown's and the smile's dark line, the tears' blue, the eyes' white
const FaceCount kGrin{"grin", {0x73, 0x14, 0x19, 255}};
const FaceCount kLine{"frown or smile", {0x3A, 0x10, 0x10, 255}};
const FaceCount kTears{"tears", {0x6E, 0xC0, 0xF0, 255}};
const FaceCount kEyeWhite{"open eyes", {255, 255, 255, 255}};
// the lids of shut eyes, asleep or glad (open eyes' pupils are this dark too)
const FaceCount kShutEyes{"shut eyes", {0x20, 0x20, 0x20, 255}};

/// The character and its atlas as the generated bundle draws them, so that a win and a loss read at a glance.
class GubboFacesRenderTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        ASSERT_TRUE(bundle.load(IMG_GUBBO));
        ASSERT_TRUE(bundle.load(FL_GUBBO));
        scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><gubbo id=\"gubbo\" x=\"160\" y=\"240\"/></layer></map>"));
        gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
        gubbo->body->SetType(b2_staticBody);
        step(1);
    }

    /// Plays the clip a few frames in, draws, and counts each face colour over the figure.
    std::vector<int> faceAfter(int32_t clip, const char* shot)
    {
        gubbo->playAnimation(clip);
        step(3);
        render();
        if (const char* folder = std::getenv("NX_GUBBO_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + shot + ".png", 640, 960);
        const int cx = static_cast<int>(gubbo->x + gubbo->getFigure()->translateX);
        const int cy = static_cast<int>(gubbo->y + gubbo->getFigure()->translateY);
        std::vector<int> counts;
        for (const FaceCount& face : {kGrin, kLine, kTears, kEyeWhite, kShutEyes}) {
            int n = 0;
            for (int y = cy - 70; y < cy + 70; ++y)
                for (int x = cx - 70; x < cx + 70; ++x)
                    n += samePixel(readPixel(x, y), face.colour, 6);
            counts.push_back(n);
        }
        return counts;
    }

    /// Pixels of the store's hat blue in the figure's columns, between two heights above its centre.
    int hatBlueBetween(int top, int bottom)
    {
        const Pixel blue{0x3E, 0x6F, 0xD1, 255};
        const int cx = static_cast<int>(gubbo->x + gubbo->getFigure()->translateX);
        const int cy = static_cast<int>(gubbo->y + gubbo->getFigure()->translateY);
        int n = 0;
        for (int y = cy + top; y < cy + bottom; ++y)
            for (int x = cx - 70; x < cx + 70; ++x)
                n += samePixel(readPixel(x, y), blue, 18);
        return n;
    }

    BundleResources bundle;
    Gubbo* gubbo = nullptr;
};

} // namespace

// A win's joy: a red grin and glad closed eyes. A loss: a dark frown, tears and open eyes. Chewing shuts the eyes
// too, and the calm face keeps its open eyes and a smile.
TEST_F(GubboFacesRenderTest, AWinAndALossShowDifferentFaces)
{
    const std::vector<int> joy = faceAfter(Gubbo::CLIP_JOY_1, "gubbo-joy");
    const std::vector<int> sad = faceAfter(Gubbo::CLIP_SAD, "gubbo-sad");
    const std::vector<int> calm = faceAfter(Gubbo::CLIP_IDLE, "gubbo-calm");
    EXPECT_GT(joy[0], 100) << kGrin.name;
    EXPECT_EQ(sad[0], 0) << kGrin.name;
    EXPECT_GT(sad[1], 30) << kLine.name;
    EXPECT_GT(sad[2], 20) << kTears.name;
    EXPECT_EQ(joy[2], 0) << kTears.name;
    EXPECT_EQ(calm[2], 0) << kTears.name;
    EXPECT_GT(sad[3], 100) << kEyeWhite.name;
    EXPECT_LT(joy[3], sad[3] / 4) << "a glad face shuts its eyes";
    EXPECT_GT(calm[1], 30) << "the calm smile";
}

// Dozing (the finger-to-mouth idle) shuts the eyes under a calm smile: no grin, no tears, unlike the joy and the
// loss; flying it looks surprised, its mouth open and its eyes wide.
TEST_F(GubboFacesRenderTest, ADozeAndAFlightShowFacesOfTheirOwn)
{
    const std::vector<int> asleep = faceAfter(Gubbo::CLIP_IDLE_FINGER_TO_MOUTH, "gubbo-asleep");
    const std::vector<int> calm = faceAfter(Gubbo::CLIP_IDLE, "gubbo-calm");
    const std::vector<int> flying = faceAfter(Gubbo::CLIP_FLY, "gubbo-flying");
    EXPECT_LT(asleep[3], calm[3] / 4) << "asleep, the eyes are shut";
    EXPECT_GT(asleep[4], 30) << kShutEyes.name;
    EXPECT_EQ(asleep[0], 0) << kGrin.name;
    EXPECT_EQ(asleep[2], 0) << kTears.name;
    EXPECT_GT(asleep[1], 30) << "the calm smile stays";
    EXPECT_GT(flying[0], 100) << "the open mouth";
    EXPECT_GT(flying[3], 100) << "wide eyes";
    EXPECT_EQ(flying[1], 0) << "no closed mouth line";
}

// A hat bought in the store is worn in the store's blue on top of the head: its brim clears the eyes, which show as
// they do bare-headed.
TEST_F(GubboFacesRenderTest, AWornHatSitsAboveTheEyesInTheStoresColour)
{
    const std::vector<int> bare = faceAfter(Gubbo::CLIP_IDLE, "gubbo-bare");
    EXPECT_EQ(hatBlueBetween(-130, 70), 0);
    // the item id is autoreleased: the frames drain it
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Selected, false);
    const std::vector<int> hatted = faceAfter(Gubbo::CLIP_IDLE, "gubbo-hat");
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Owned, false);
    EXPECT_GT(hatBlueBetween(-130, -44), 200) << "the hat on the head";
    EXPECT_EQ(hatBlueBetween(-44, 70), 0) << "nothing of it over the eyes or below";
    EXPECT_EQ(hatted[3], bare[3]) << kEyeWhite.name;
}
