#include "tests/game/level/LevelScreenTest.h"

#include "nxkit/platform/host/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class LostContextLevelTest : public LevelScreenTest {
protected:
    static std::vector<uint8_t> screen() { return readPixels(0, 0, 640, 960); }

    /// Pixels brighter than near black.
    static size_t lit(const std::vector<uint8_t>& rgba)
    {
        size_t count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            count += rgba[i] + rgba[i + 1] + rgba[i + 2] > 24 ? 1 : 0;
        return count;
    }

    /// Pixels whose colour differs by more than a little in a channel.
    static size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        size_t count = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            bool differs = false;
            for (size_t c = 0; c < 3; ++c)
                differs = differs || std::abs(int(a[i + c]) - int(b[i + c])) > 24;
            count += differs ? 1 : 0;
        }
        return count;
    }
};

// A lost context is replaced by a new one with none of the old programs and textures: the level waits while the
// application rebuilds, then draws the same screen again with programs of the new context.
TEST_F(LostContextLevelTest, TheLevelIsDrawnAgainInTheNewContext)
{
    frames(2);
    const std::vector<uint8_t> before = screen();
    ASSERT_GT(lit(before), before.size() / 8) << "the level shows";
    loseContext();
    ASSERT_TRUE(runUntil([this] { return !app->isRebuilding(); })) << "the rebuild never ended";
    frames(2);
    const std::vector<uint8_t> after = screen();
    EXPECT_GT(lit(after), lit(before) * 9 / 10) << "the scene is drawn again";
    // the candy swings and the character moves: a small part of the screen may change
    EXPECT_LT(differing(before, after), before.size() / 4 / 10);
}

} // namespace
