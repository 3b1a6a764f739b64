/*
 * Paints banner views and a presented interstitial as flat rectangles with block letters, and
 * turns touches into taps, clicks and closes. It keeps no state of its own: update hands the root
 * view to the DisplayAdClient singleton, and draw and catchTouch read it back from there with the
 * banners and the presented ad. Rectangles stay in points, so draw and catchTouch must be given
 * the same scale for touches to land on what is shown.
 */
#include "nxkit/platform/host/AdOverlay.h"

#include "nxkit/core/Matrix3.h"
#include "nxkit/platform/host/BlockLetters.h"
#include "nxkit/platform/host/MediationClient.h"
#include "nxkit/platform/host/VastPlayer.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace {

const RGBAColor kInterstitialGrey {0.5f, 0.5f, 0.5f, 1.0f};
const RGBAColor kBannerGrey {0.85f, 0.85f, 0.85f, 1.0f};
const RGBAColor kInk {0.1f, 0.1f, 0.1f, 1.0f};
const RGBAColor kWhite {1.0f, 1.0f, 1.0f, 1.0f};

// The right and bottom edges are outside, so rectangles that share an edge never both take a
// touch, and one of zero size takes none.
bool contains(const AdRect& r, float x, float y)
{
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

/// The word and the unit centred in the rectangle, each as large as fits.
void drawLabel(const AdRect& r, const std::string& unit)
{
    const float big = std::min(r.height / 10.0f, r.width / 16.0f);
    // The inner max keeps an empty unit from dividing by zero; the outer one keeps cells at least
    // 1 point, so a very long unit may run past the sides.
    const float small = std::max(1.0f, std::min(big / 3.0f, r.width * 0.9f / std::max(1.0f, BlockLetters::width(unit, 1.0f))));
    const float wordHeight = 5.0f * big;
    const float gap = big;
    // Centres word, gap and unit as one block: at 320 by 50 with a short unit, big is 5 and small
    // 1.67, so the block is 38.3 high and starts 5.8 below the top.
    const float top = r.y + (r.height - wordHeight - gap - 5.0f * small) * 0.5f;
    BlockLetters::draw("AD", r.x + (r.width - BlockLetters::width("AD", big)) * 0.5f, top, big, kInk);
    BlockLetters::draw(unit, r.x + (r.width - BlockLetters::width(unit, small)) * 0.5f, top + wordHeight + gap, small, kInk);
}

void drawCloseBox(const AdRect& box)
{
    drawFilledRect(box.x, box.y, box.width, box.height, kInk);
    const float cell = box.width / 8.0f;
    // a cross of five blocks a side
    for (int i = 0; i < 5; ++i) {
        const float step = static_cast<float>(i + 1) * cell;
        drawFilledRect(box.x + step, box.y + step, cell, cell, kWhite);
        drawFilledRect(box.x + box.width - step - cell, box.y + step, cell, cell, kWhite);
    }
}

} // namespace

namespace AdOverlay {

void update(float seconds, const AdRootView& root)
{
    DisplayAdClient& client = DisplayAdClient::instance();
    client.setRootView(root);
    client.update();
    VastPlayer::instance().update(seconds);
    MediationClient::instance().update(seconds);
}

AdRect closeBox(const AdRootView& root)
{
    return AdRect {root.frame.x + root.frame.width - kCloseMargin - kCloseBox, root.frame.y + kCloseMargin, kCloseBox,
        kCloseBox};
}

void draw(float widthPixels, float heightPixels, float scale)
{
    const DisplayAdClient& client = DisplayAdClient::instance();
    // With nothing to show, the GL state and the transform stack stay untouched.
    if (client.bannerViews().empty() && !client.getPresented())
        return;
    // points onto the whole drawable, through the element tree's own drawing
    glViewport(0, 0, static_cast<GLsizei>(widthPixels), static_cast<GLsizei>(heightPixels));
    TransformStack& stack = TransformStack::instance;
    stack.reset();
    const ScreenSizeMgr::AnchorRect margin =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    // Points times scale over widthPixels is a fraction of the drawable, and fullWidth turns it
    // into screen units: at scale 2, 640 pixels and fullWidth 480, 160 points become 240, margin
    // shift aside.
    stack.setTopMatrix(Matrix3::translation(-margin.left, -margin.top) *
        Matrix3::scaling(ScreenSizeMgr::fullWidth * scale / widthPixels, ScreenSizeMgr::fullHeight * scale / heightPixels));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DFPBannerView* view : client.bannerViews()) {
        drawFilledRect(view->frame.x, view->frame.y, view->frame.width, view->frame.height, kBannerGrey);
        drawLabel(view->frame, view->adUnitID());
    }
    // Comes after the banners so that it covers them, matching catchTouch, which asks for it
    // first.
    if (const DFPInterstitial* ad = client.getPresented()) {
        const AdRect& root = client.rootView().frame;
        drawFilledRect(root.x, root.y, root.width, root.height, kInterstitialGrey);
        drawLabel(root, ad->adUnitID());
        drawCloseBox(closeBox(client.rootView()));
    }
    glDisable(GL_BLEND);
    stack.reset();
}

bool catchTouch(float xPixels, float yPixels, float scale)
{
    DisplayAdClient& client = DisplayAdClient::instance();
    const float x = xPixels / scale;
    const float y = yPixels / scale;
    if (client.getPresented()) {
        if (contains(closeBox(client.rootView()), x, y))
            client.closePresented(false);
        else
            client.clickPresented();
        return true;
    }
    // a copy: a tap may take a view out
    const std::vector<DFPBannerView*> views = client.bannerViews();
    for (DFPBannerView* view : views) {
        if (contains(view->frame, x, y)) {
            view->tap();
            return true;
        }
    }
    return false;
}

} // namespace AdOverlay
