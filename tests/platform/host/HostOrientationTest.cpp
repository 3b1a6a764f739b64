/*
 * Checks how the mask of supported orientations shapes an off-screen drawable. When the mask has
 * no orientation of the drawable's present shape, width and height change places; otherwise the
 * size stays. The mask belongs to the process and not to a context, so it is kept even when no
 * context exists. Tests that expect a turn create the context first and set the mask while it is
 * alive.
 */
#include "nxkit/platform/host/GLContext.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/HostOrientation.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace NX3::Host;

namespace {

constexpr uint32_t kLandscape = kOrientationLandscapeRight | kOrientationLandscapeLeft;

class HostOrientationTest : public testing::Test {
protected:
    // The mask outlives a test, and AMaskWithoutOrientationsIsIgnored expects portrait without
    // setting it first.
    void TearDown() override { setSupportedOrientations(kOrientationPortrait); }
};

/// Fills the whole drawable with red and reads its far corner back: a drawable
/// that only claims the new size leaves that corner empty.
Pixel farCornerAfterFill(const GLContext& context)
{
    glViewport(0, 0, context.width(), context.height());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // After a turn from 64 by 96 to 96 by 64 this reads column 95, which lies outside the old
    // width of 64.
    return readPixel(context.width() - 1, context.height() - 1);
}

} // namespace

TEST_F(HostOrientationTest, TheWindowTurnsWhenItsShapeIsRefused)
{
    struct Case {
        const char* name;
        int32_t width, height;
        uint32_t mask;
        int32_t expectedWidth, expectedHeight;
    };
    const Case kCases[] = {
        {"tall, landscape only", 64, 96, kLandscape, 96, 64},
        {"wide, portrait only", 96, 64, kOrientationPortrait, 64, 96},
        {"wide, upside down only", 96, 64, kOrientationPortraitUpsideDown, 64, 96},
        {"tall, both allowed", 64, 96, kOrientationPortrait | kLandscape, 64, 96},
        {"wide, landscape", 96, 64, kOrientationLandscapeLeft, 96, 64},
        {"square, portrait", 64, 64, kOrientationPortrait, 64, 64},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto context = createHeadlessGLContext(c.width, c.height);
        ASSERT_NE(context, nullptr);
        setSupportedOrientations(c.mask);
        EXPECT_EQ(supportedOrientations(), c.mask);
        EXPECT_EQ(context->width(), c.expectedWidth);
        EXPECT_EQ(context->height(), c.expectedHeight);
        EXPECT_EQ(farCornerAfterFill(*context).r, 255) << "the drawable has the new size";
    }
}

TEST_F(HostOrientationTest, TheContextKeepsItsObjectsAcrossTheTurn)
{
    auto context = createHeadlessGLContext(64, 96);
    ASSERT_NE(context, nullptr);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A generated name counts as a texture only once it has been bound; without this, glIsTexture
    // would be false even with the context intact.
    glBindTexture(GL_TEXTURE_2D, texture);
    setSupportedOrientations(kLandscape);
    EXPECT_EQ(context->width(), 96);
    // The texture belongs to the context, so it would be lost if the turn replaced the context
    // instead of resizing the drawable.
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
}

TEST_F(HostOrientationTest, AMaskWithoutOrientationsIsIgnored)
{
    auto context = createHeadlessGLContext(64, 96);
    ASSERT_NE(context, nullptr);
    for (uint32_t bad : {0u, 1u, 32u}) {
        SCOPED_TRACE(bad);
        setSupportedOrientations(bad);
        EXPECT_EQ(supportedOrientations(), kOrientationPortrait);
        EXPECT_EQ(context->width(), 64);
    }
}

TEST_F(HostOrientationTest, WithoutAWindowOnlyTheMaskIsKept)
{
    // The case only means something with no context current, so one left over from elsewhere stops
    // the test here.
    ASSERT_EQ(GLContext::current(), nullptr);
    setSupportedOrientations(kLandscape);
    EXPECT_EQ(supportedOrientations(), kLandscape);
}
