/*
 * Checks the steps of a drawn frame, mostly by comparing one recorded trace, in order and in full,
 * with the expected one. TraceProxy and DrawApplication write to the same Trace as the fixture's
 * event followers, so proxy calls, events and tree steps stand in the order they ran. A test
 * starts with a 64x64 headless GL context, an initialised application whose first update is spent,
 * and an empty trace. Texture rebinding is played by a countdown instead of real textures.
 */
#include "nxkit/app/Application.h"

#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/app/RootViewProxy.h"
#include "tests/app/TestApplication.h"

#include <GLES2/gl2.h>

#include <memory>

namespace {

/// Records the frame steps the application asks of the proxy.
class TraceProxy : public NX::RootViewProxy {
public:
    explicit TraceProxy(Trace& trace) : trace(trace) { }
    void beginFrame() override
    {
        trace.push_back("beginFrame");
        NX::RootViewProxy::beginFrame();
    }
    void endFrame() override
    {
        trace.push_back("endFrame");
        NX::RootViewProxy::endFrame();
    }
    void updateFps(float dt) override { trace.push_back("fps " + std::to_string(dt)); }

private:
    Trace& trace;
};

/// Reports textures still to rebind for a set number of calls.
class DrawApplication : public TraceApplication {
public:
    using TraceApplication::TraceApplication;
    NX::RootViewProxy* createRootViewProxy() override { return new TraceProxy(traceRef()); }
    bool isRebinding() override
    {
        traceRef().push_back("isRebinding");
        // Tested before the decrement: a texturesLeft of 1 answers true once and then false, and 0
        // answers false at once.
        return texturesLeft-- > 0;
    }
    bool shouldSkipDraw() override { return skipDraw; }
    Trace& traceRef() { return *recorded; }
    bool skipDraw = false;
    Trace* recorded = nullptr;
    int32_t texturesLeft = 0;
};

class ApplicationDrawTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        resetProcessState();
        followTrace();
        context = createHeadlessGLContext(64, 64);
        ASSERT_NE(context, nullptr);
        GLES2State::install();
        drawApp = new DrawApplication(trace);
        // traceRef dereferences this pointer, so it is set before init can ask for the proxy.
        drawApp->recorded = &trace;
        app = drawApp;
        app->init(64.0f, 64.0f);
        // The first update runs with 0 whatever it is given; spent here, the tests' 0.05 comes
        // through unchanged.
        app->update(0.0f);
        trace.clear();
    }
    void TearDown() override
    {
        // The context goes last, so it is still there while the fixture tears down.
        ApplicationFixture::TearDown();
        context.reset();
    }

    std::unique_ptr<GLContext> context;
    DrawApplication* drawApp = nullptr;
};

} // namespace

TEST_F(ApplicationDrawTest, FrameGoesThroughTheRootViewProxy)
{
    app->getRootViewProxy()->showFps = true;
    app->update(0.05f);
    app->draw();
    const Trace expected = {
        "WillRunFrame", "Update 0.050000", "root update 0.050000", "fps 0.050000", "DidRunFrame",
        // the application frames the proxy's draw, which frames the tree again
        "beginFrame", "beginFrame", "root draw", "endFrame", "endFrame",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(ApplicationDrawTest, RebindingFramesDrawNoTreeUntilTheFrameAfterTheLastTexture)
{
    drawApp->texturesLeft = 1;
    app->onContextLost();
    app->draw(); // rebuild, one texture left
    app->draw(); // the last one: finished, still no tree
    app->update(0.05f);
    app->draw(); // the tree is back
    const Trace expected = {
        "RebindingStarted", "beginFrame", "isRebinding", "endFrame",
        "beginFrame", "isRebinding", "RebindingFinished", "endFrame",
        "WillRunFrame", "Update 0.050000", "root update 0.050000", "DidRunFrame",
        "beginFrame", "beginFrame", "root draw", "endFrame", "endFrame",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(app->isRebuilding());
}

TEST_F(ApplicationDrawTest, SkippedDrawStillRebuildsButFramesNothing)
{
    drawApp->skipDraw = true;
    app->onContextLost();
    app->draw();
    // Without a proxy frame isRebinding is not asked, so the rebuild stays open.
    const Trace expected = {"RebindingStarted"};
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(app->isRebuilding()) << "textures come back only in drawn frames";
}

TEST_F(ApplicationDrawTest, DrawClearsTheScreenAndLeavesBlendingOff)
{
    // Red first: had draw not cleared the screen, the red channel would read 255 instead of 0.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    app->draw();
    const Pixel pixel = readPixel(10, 10);
    EXPECT_EQ(pixel.r, 0);
    EXPECT_EQ(pixel.a, 255);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}
