/*
 * Draws an avatar into a test frame and judges it by its pixels, first with the spinner and then
 * with the player's picture. A scripted player decides when the picture is ready and whether it
 * decodes. The avatar looks at its player during update, so a changed flag shows only after an
 * update followed by a drawn frame. The last test needs no avatar and reads the login failure
 * texts from the loaded string bundle.
 */
#include "game/online/AvatarElement.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/Player.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/Image.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/game/widgets/render/WidgetsRenderFixture.h"

#include <fstream>
#include <iterator>

namespace {

const Pixel kRed{255, 0, 0, 255};

// A player whose picture, a red square, arrives when the test says so.
class ScriptedPlayer : public Player {
public:
    // Counts the call before anything can fail, so failed attempts show in pictureCalls too. Each
    // successful call reads and decodes the file anew.
    Image* picture() override
    {
        ++pictureCalls;
        if (!decodable)
            return nullptr;
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        FileTexture2D* texture = FileTexture2D::create();
        if (!texture->initWithData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                ZString::createWithStdString(path), true, PIXEL_FORMAT_RGBA8888))
            return nullptr;
        return Image::createWithTexture(texture);
    }
    bool hasPicture() override { return ready; }
    ZString* id() override { return nullptr; }
    ZString* name() override { return nullptr; }
    bool isNameResolved() override { return true; }

    bool ready = false;
    bool decodable = true;
    int pictureCalls = 0;
    std::string path;
};

class AvatarRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        ASSERT_NE(manager->loadResource(IMG_PROCESSING, true), nullptr);
        // Created with new, so the test holds its own reference and gives it back in TearDown.
        player = new ScriptedPlayer();
        player->init();
        player->path = (freshTestFolder() / "friend.png").string();
        std::vector<uint8_t> red;
        // 16 pixels of four bytes fill the 4 by 4 picture.
        for (int i = 0; i < 16; ++i)
            red.insert(red.end(), {255, 0, 0, 255});
        ASSERT_TRUE(writePng(player->path, 4, 4, red));
        avatar = AvatarElement::createWithPlayer(player);
        root->addChild(avatar);
    }
    void TearDown() override
    {
        player->release();
        BundleWidgetsTest::TearDown();
    }

    // Counts nearly pure, nearly opaque red, which leaves room for small colour changes from
    // decoding and drawing.
    int redPixels()
    {
        const std::vector<uint8_t> pixels = frame();
        int count = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            count += pixels[i] > 200 && pixels[i + 1] < 50 && pixels[i + 2] < 50 && pixels[i + 3] > 200;
        return count;
    }

    int paintedPixels()
    {
        const std::vector<uint8_t> pixels = frame();
        int count = 0;
        // Starts at the fourth byte of the first pixel, its alpha, so a pixel of any colour counts
        // once it is not fully transparent.
        for (size_t i = 3; i < pixels.size(); i += 4)
            count += pixels[i] != 0;
        return count;
    }

    ScriptedPlayer* player = nullptr;
    AvatarElement* avatar = nullptr;
};

} // namespace

TEST_F(AvatarRenderTest, TheSpinnerTurnsUntilThePictureIsThere)
{
    avatar->update(1.0f / 60.0f);
    drawFrame();
    EXPECT_GT(paintedPixels(), 0) << "the spinner shows";
    EXPECT_EQ(redPixels(), 0);
    EXPECT_FALSE(avatar->isPictureShown());

    player->ready = true;
    avatar->update(1.0f / 60.0f);
    drawFrame();
    EXPECT_TRUE(avatar->isPictureShown());
    // the 50 by 50 picture in the middle of the 64 by 64 area: 7 to 57
    expectProbes({{"centre", 32, 32, kRed}, {"inside the top-left corner", 9, 9, kRed},
        {"inside the bottom-right corner", 55, 55, kRed}, {"outside", 3, 3, kNothing}});
    // Equal counts mean that every painted pixel is red, so no part of the spinner is left.
    EXPECT_EQ(redPixels(), paintedPixels()) << "the spinner is hidden";
}

TEST_F(AvatarRenderTest, APictureThatDoesNotDecodeLeavesTheSpinnerHiddenAndIsTriedAgain)
{
    player->ready = true;
    player->decodable = false;
    avatar->update(1.0f / 60.0f);
    avatar->update(1.0f / 60.0f);
    drawFrame();
    EXPECT_FALSE(avatar->isPictureShown());
    // Two updates give two attempts: a failed decode is neither remembered nor does it bring the
    // spinner back.
    EXPECT_EQ(player->pictureCalls, 2);
    EXPECT_EQ(paintedPixels(), 0);
}

TEST_F(AvatarRenderTest, TheLoginFailureTextsAreInTheBundle)
{
    const std::pair<int32_t, const char*> texts[] = {
        {FacebookNetworkManager::kLoginFailedTitle, "Could not sign in"},
        {FacebookNetworkManager::kLoginFailedMessage, "Signing in to the social network did not work."},
    };
    for (const auto& [index, start] : texts) {
        SCOPED_TRACE(index);
        ZString* text = manager->getString(ResourceId(STR_MENU, index));
        ASSERT_NE(text, nullptr);
        // Compares the beginning only, so the text may go on after these words.
        EXPECT_EQ(text->getUtf8String().rfind(start, 0), 0u);
    }
}
