#include "game/elements/Gubbo.h"
#include "game/elements/Teleport.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

/// The portal opening around the character on its floor, with the character's and the portal's art.
class TeleportRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_GUBBO, FL_GUBBO, IMG_TELEPORT, FL_TELEPORT});
        scene->characterEntranceEnabled = false;
        loadObjects(R"(<rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
                       <gubbo id="gubbo" x="120" y="412"/>)");
        gubbo = first<Gubbo>(GameScene::GUBBOS);
        step(20);
    }

    /// Over the square of that half size around (x, y): the character's eye whites and the portal's lilac light
    /// (bluer than it is red or green, which neither the character nor the level's background is).
    std::pair<int32_t, int32_t> whitesAndLilac(int32_t x, int32_t y, int32_t half)
    {
        render();
        const std::vector<uint8_t> bytes = readPixels(x - half, 960 - y - half, 2 * half, 2 * half);
        std::pair<int32_t, int32_t> counts{0, 0};
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            const int r = bytes[i], g = bytes[i + 1], b = bytes[i + 2];
            counts.first += r >= 250 && g >= 250 && b >= 250 ? 1 : 0;
            counts.second += b > r + 20 && b > g + 20 ? 1 : 0;
        }
        return counts;
    }

    Gubbo* gubbo = nullptr;
};

} // namespace

// The portal's light and rims open around the character and close over it at both ends of a teleport, and the
// character stays in sight through them: its eyes show while the source opens, as it swells before it vanishes,
// and as it grows back out of the destination.
TEST_F(TeleportRenderTest, ThePortalOpensAroundTheCharacterWhichShowsThroughIt)
{
    const int32_t x = static_cast<int32_t>(gubbo->x), y = static_cast<int32_t>(gubbo->y);
    const auto [eyes, noPortal] = whitesAndLilac(x, y, 110);
    ASSERT_GT(eyes, 40) << "the character's eyes";
    EXPECT_EQ(noPortal, 0);

    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    step(12);
    const auto [eyesOpening, opening] = whitesAndLilac(x, y, 110);
    // the portal's half-clear lines cross the row of the eyes: about half their whites stay pure
    EXPECT_GT(eyesOpening, eyes / 3) << "in sight while the portal opens";
    EXPECT_GT(opening, 300) << "the portal's lines around it";

    ASSERT_TRUE(scene->tryTeleport(b2Vec2(2.4f, 3.0f)));
    step(5);
    const auto [eyesSwelling, closing] = whitesAndLilac(x, y, 110);
    EXPECT_GT(eyesSwelling, eyes / 2) << "swelling as the portal closes on it";
    EXPECT_GT(closing, 300) << "the closing portal";

    int32_t frames = 0;
    while (!gubbo->isPlaying(gubbo->appearTimeline()) && frames++ < 120)
        step(1);
    step(10);
    const auto [eyesThere, destination] = whitesAndLilac(480, 600, 110);
    EXPECT_GT(eyesThere, eyes / 2) << "grown back at the destination";
    EXPECT_GT(destination, 300) << "the destination's portal";
}
