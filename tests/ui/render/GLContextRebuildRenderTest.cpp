/*
 * Replaces the GL context under live objects and follows the rebuild frame by frame. A file
 * texture and a render target are made first, then the context is swapped and contextLost is
 * reported. Each runFrame after that may bring back one texture, while the shader programs must be
 * there from the first frame on. At the end both textures are used, to show that they work and do
 * not merely have names.
 */
#include "nxkit/ui/GLContextRebuild.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/Shader.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <string>

class GLContextRebuildRenderTest : public RenderTest {
protected:
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }
};

TEST_F(GLContextRebuildRenderTest, LostContextRelinksAndRebindsOneTexturePerFrame)
{
    TestPng png = patternPng(2, 8, 2, 2);
    // Four pixels of three channels each, all black at first. The loop then sets indices 1, 4, 7
    // and 10, the green channel of each.
    png.samples.assign(12, 0);
    for (int i = 0; i < 4; ++i)
        png.samples[i * 3 + 1] = 255;
    const std::string path = testFilePath("green.png");
    writeTestFile(path, encodeTestPng(png));
    FileTexture2D* file = FileTexture2D::create();
    file->retain();
    file->initWithFile(ZString::createWithUtf8(path.c_str()), true, PIXEL_FORMAT_RGBA8888);
    TexturePtr fileOwner(file);
    auto* target = new FramebufferTexture2D();
    target->initWithScreenSize();
    TexturePtr targetOwner(target);
    // The frame table below counts on exactly these two textures, one for each of the first two
    // frames.
    ASSERT_EQ(tracker->count(), 2);

    // the context goes away with every program, texture and buffer in it
    ASSERT_TRUE(replaceRenderContext());
    // A new context starts with GL's default state, so the viewport and the blending have to be
    // set again.
    setRenderViewport();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    NX::GLContextRebuild rebuild;
    // The count is never reset: the hook is passed to four frames and must have run once in total
    // after each of the last three.
    int hookRuns = 0;
    const auto hook = [&] { ++hookRuns; };
    rebuild.runFrame(hook);
    EXPECT_FALSE(rebuild.isRebinding()) << "nothing to do before a loss";
    rebuild.contextLost();

    struct Frame {
        bool fileBack;
        bool targetBack;
        bool rebinding;
    };
    // Frame 0 brings the file back with the target still to come, frame 1 finishes, and frame 2
    // must change nothing.
    const Frame kFrames[] = {{true, false, true}, {true, true, false}, {true, true, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        rebuild.runFrame(hook);
        EXPECT_EQ(hookRuns, 1);
        for (Shader* shader : Shader::registry())
            EXPECT_TRUE(glIsProgram(shader->program)) << shader->className();
        // The file texture counts as back with decoded pixels alone, even if it has no GL name
        // yet.
        EXPECT_EQ(file->pixels != nullptr || file->glName != Texture2D::kNoName, kFrames[i].fileBack);
        EXPECT_EQ(target->glName != Texture2D::kNoName, kFrames[i].targetBack);
        EXPECT_EQ(rebuild.isRebinding(), kFrames[i].rebinding);
    }
    EXPECT_TRUE(target->valid);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clear(0, 0, 0, 0);
    // The old texture went with its context, so green here means that the content has returned
    // too.
    file->drawAtPoint(false, 0, 0);
    EXPECT_PIXEL(readPixel(1, 1), (Pixel{0, 255, 0, 255}), 0);
}
