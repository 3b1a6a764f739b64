/*
 * Draws textures loaded through the resource manager, replaces the GL context and checks that the
 * same texture objects draw the same pixels again. The hooks let the textures find their files
 * when they are rebound.
 */
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/ui/Shader.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "tests/app/ResourceTestSupport.h"
#include "tests/ui/render/RenderTest.h"

using namespace MiniBundle;

namespace {

/// The mini bundle with a GL context and the texture tracker.
class ResourceMgrRenderTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        ASSERT_TRUE(useRenderContext()) << "no GL context";
        // The tracker is registered before any test loads a texture, so the textures can be found
        // when the context is lost.
        NX3::Services::instance()->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
        setRenderViewport();
        // Without blending, the pixel read back is the texture's own colour.
        glDisable(GL_BLEND);
        installResourceHooks(manager);
    }

    static Pixel drawn(Texture2D* texture)
    {
        // Clearing to transparent black keeps an earlier drawing from passing for this one.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        texture->drawAtPoint(false, 0.0f, 0.0f);
        return readPixel(2, 2);
    }
};

} // namespace

TEST_F(ResourceMgrRenderTest, LostContextReloadsTexturesFromTheirResourceFiles)
{
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    auto* logo = dynamic_cast<Texture2D*>(manager->loadResource(IMG_LOGO, true));
    auto* solid = dynamic_cast<Texture2D*>(manager->loadResource(IMG_SOLID, true));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_PIXEL(drawn(logo), red, 0);
    EXPECT_PIXEL(drawn(solid), green, 0);

    ASSERT_TRUE(replaceRenderContext());
    // Viewport and blend state belong to a context, so the new one needs them set again.
    setRenderViewport();
    glDisable(GL_BLEND);
    Shader::relinkAll();
    EXPECT_EQ(TextureRebinding::invalidateAll(), 2);
    EXPECT_TRUE(TextureRebinding::rebindNext());
    EXPECT_FALSE(TextureRebinding::rebindNext());

    EXPECT_PIXEL(drawn(logo), red, 0);
    EXPECT_PIXEL(drawn(solid), green, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
