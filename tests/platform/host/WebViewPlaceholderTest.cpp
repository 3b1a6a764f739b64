/*
 * Checks what is drawn and touched in place of a web view on the host. The drawing, touch and
 * message functions are given no view, so they must find the live HostWebViews themselves, and
 * both alpha and membership of the hierarchy decide whether one counts. The drawing test needs a
 * current GL context and GLES2State installed before the first draw.
 */
#include "nxkit/platform/host/WebViewPlaceholder.h"

#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/HostWebView.h"
#include "nxkit/ui/GLES2State.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Allows three steps per channel, since blending into 8-bit colour rounds: half of 51 is 25.5,
// listed as 26.
bool near(const Pixel& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

struct AlphaCase {
    const char* name;
    float alpha;
    bool inHierarchy;
    // At alpha 0.5 the red channel is 255 * 0.5 + 51 * 0.5 = 153, and green and blue are 51 * 0.5,
    // about 26.
    int background[3];
    // The box blends over the grey already drawn, not over the red frame: at alpha 0.5 red is 153
    // * 0.5 + 102 * 0.5, about 127, and green is 26 * 0.5 + 51 = 64.
    int closeBox[3];
};

// over a red frame: the grey (51) and then the box (102) on it blend at the view's alpha
const AlphaCase kAlphaCases[] = {
    {"transparent draws nothing", 0.0f, true, {255, 0, 0}, {255, 0, 0}},
    {"half covers half", 0.5f, true, {153, 26, 26}, {127, 64, 64}},
    {"opaque covers all", 1.0f, true, {51, 51, 51}, {102, 102, 102}},
    {"removed from the hierarchy draws nothing", 1.0f, false, {255, 0, 0}, {255, 0, 0}},
};

} // namespace

TEST(WebViewPlaceholder, BlendsAtTheViewsAlphaOverTheFrame)
{
    auto context = createHeadlessGLContext(200, 300);
    ASSERT_NE(context, nullptr);
    GLES2State::install();
    for (const AlphaCase& c : kAlphaCases) {
        SCOPED_TRACE(c.name);
        NX3::Host::HostWebView view(200.0f, 300.0f);
        view.setAlpha(c.alpha);
        if (!c.inHierarchy)
            view.removeFromSuperview();
        glViewport(0, 0, 200, 300);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        NX3::Host::drawWebViewPlaceholders(200, 300);
        const Pixel background = readPixel(10, 290);
        // This point, 22 pixels in from the right edge, lies in the close box; the one above lies
        // outside it.
        const Pixel box = readPixel(200 - 22, 2);
        EXPECT_TRUE(near(background, c.background[0], c.background[1], c.background[2]))
            << int(background.r) << ", " << int(background.g) << ", " << int(background.b);
        EXPECT_TRUE(near(box, c.closeBox[0], c.closeBox[1], c.closeBox[2]))
            << int(box.r) << ", " << int(box.g) << ", " << int(box.b);
    }
}

TEST(WebViewPlaceholder, TheNewestVisibleViewTakesTouchesAndScriptedMessages)
{
    std::vector<std::string> heard;
    NX3::Host::HostWebView older(200.0f, 300.0f);
    NX3::Host::HostWebView newer(200.0f, 300.0f);
    older.setMessageHandler([&heard](const std::string& name) { heard.push_back("older " + name); });
    newer.setMessageHandler([&heard](const std::string& name) { heard.push_back("newer " + name); });
    // nothing visible: touches go on to the game
    EXPECT_FALSE(NX3::Host::catchWebViewTouch(190.0f, 10.0f));
    // The older view gets this touch although a newer one exists, because the newer has not been
    // given any alpha yet.
    older.setAlpha(1.0f);
    EXPECT_TRUE(NX3::Host::catchWebViewTouch(190.0f, 10.0f));
    newer.setAlpha(1.0f);
    EXPECT_TRUE(NX3::Host::catchWebViewTouch(190.0f, 10.0f));
    // A touch away from the close box is swallowed without a message, which is why the list below
    // holds just two dismissals.
    EXPECT_TRUE(NX3::Host::catchWebViewTouch(100.0f, 150.0f));
    NX3::Host::postPageMessage("readyToShow");
    // With the newer view out of the hierarchy, the next page message falls back to the older one.
    newer.removeFromSuperview();
    NX3::Host::postPageMessage("clickThrough");
    EXPECT_EQ(heard, (std::vector<std::string> {"older dismiss", "newer dismiss", "newer readyToShow", "older clickThrough"}));
}
