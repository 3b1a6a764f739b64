#include "nxkit/ui/TextureWarmUp.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <string>

namespace {

class TextureWarmUpRenderTest : public RenderTest {
protected:
    /// A 5 x 3 PNG loaded as every background load does: its pixels wait for the first bind.
    TexturePtr waitingTexture(const std::string& name)
    {
        const std::string path = testFilePath(name);
        writeTestFile(path, encodeTestPng(patternPng(6, 8, 5, 3)));
        TexturePtr texture = newTexture();
        texture->initWithFileDecodedOnBind(ZString::createWithUtf8(path.c_str()), PIXEL_FORMAT_RGBA8888);
        ZAutoreleasePool::drain();
        return texture;
    }

    static void drawUnblended(Texture2D* texture, float x, float y)
    {
        glDisable(GL_BLEND);
        texture->drawAtPoint(false, x, y);
        glEnable(GL_BLEND);
    }

    TextureWarmUp queue;
};

// Each texture takes one frame to decode and another to upload, starting the frame after it was queued;
// what it draws then is what a texture readied by its first draw draws.
TEST_F(TextureWarmUpRenderTest, DecodesThenUploadsOneStepAFrame)
{
    TexturePtr first = waitingTexture("warm-first.png");
    TexturePtr second = waitingTexture("warm-second.png");
    TexturePtr drawnCold = waitingTexture("warm-cold.png");
    queue.add(first.get());
    queue.add(second.get());

    queue.step(); // the frame that queued them
    EXPECT_FALSE(first->deferredFile.empty());
    queue.step();
    EXPECT_TRUE(first->deferredFile.empty());
    EXPECT_NE(first->pixels, nullptr);
    EXPECT_EQ(first->glName, Texture2D::kNoName);
    EXPECT_FALSE(second->deferredFile.empty());
    queue.step();
    EXPECT_NE(first->glName, Texture2D::kNoName);
    EXPECT_EQ(first->pixels, nullptr) << "the CPU copy goes with the upload";
    EXPECT_FALSE(second->deferredFile.empty());
    queue.step();
    EXPECT_TRUE(second->deferredFile.empty());
    queue.step();
    EXPECT_NE(second->glName, Texture2D::kNoName);
    queue.step();
    EXPECT_FALSE(queue.pending());

    clear(0, 0, 0, 0);
    drawUnblended(drawnCold.get(), 0, 0);
    drawUnblended(first.get(), 20, 0);
    for (int y = 0; y <= 3; ++y) {
        for (int x = 0; x <= 5; ++x)
            EXPECT_PIXEL(readPixel(20 + x, y), readPixel(x, y), 0) << "pixel " << x << "," << y;
    }
}

TEST_F(TextureWarmUpRenderTest, SkipsWhatNeedsNoWork)
{
    // drawn before its turn: ready in that draw, the queue passes it by
    TexturePtr drawnFirst = waitingTexture("warm-drawn.png");
    // unloaded while queued: nobody draws it, so nothing is decoded for it
    TexturePtr unloaded = waitingTexture("warm-unloaded.png");
    TexturePtr last = waitingTexture("warm-last.png");
    queue.add(nullptr);
    queue.add(drawnFirst.get());
    queue.add(unloaded.get());
    queue.add(last.get());
    drawUnblended(drawnFirst.get(), 0, 0);
    const uint32_t drawnName = drawnFirst->glName;
    unloaded.reset();

    queue.step();
    queue.step();
    EXPECT_EQ(drawnFirst->glName, drawnName);
    EXPECT_TRUE(last->deferredFile.empty()) << "the two before it took no step";
    queue.step();
    EXPECT_NE(last->glName, Texture2D::kNoName);

    TexturePtr uploaded = waitingTexture("warm-uploaded.png");
    drawUnblended(uploaded.get(), 0, 0);
    queue.add(uploaded.get());
    queue.step();
    EXPECT_FALSE(queue.pending()) << "an uploaded texture is not queued";
}

} // namespace
