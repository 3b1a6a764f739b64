/*
 * Checks clipping by what reaches the screen: each test builds a small tree of clips under the
 * fixture's root, fills it with white far beyond the clip, draws a frame and probes pixels on both
 * sides of the expected edges. White at a probe means the clip let it through, nothing means it
 * was cut. Two tests also look at the scissor state left behind, since a clip that stays on would
 * cut whatever is drawn next.
 */
#include "game/effects/ScissorElementEx.h"
#include "game/widgets/CroppedImage.h"
#include "nxkit/ui/GLDrawing.h"

#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

const RGBAColor kFill{1, 1, 1, 1};

class ScissorElementExRenderTest : public WidgetsRenderTest {
protected:
    /// A clip at (x, y) of its parent's corner.
    static ScissorElementEx* clip(BaseElement* parent, float x, float y, float width, float height)
    {
        ScissorElementEx* element = ScissorElementEx::createWithSize(width, height);
        element->setPosition(x, y);
        parent->addChild(element);
        return element;
    }

    /// A white square covering the whole render area from its parent's corner.
    static void fillFrom(BaseElement* parent, float x = 0.0f, float y = 0.0f)
    {
        RectangleElement* r = solid(kRenderSize, kRenderSize, kFill);
        r->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
        // Taking off the parent's own position puts the square at the root's corner when the
        // parent hangs directly under the root: for a clip at (8, 8) the square gets (-8, -8), so
        // it overlaps the clip on each side.
        r->setPosition(x - parent->x, y - parent->y);
        parent->addChild(r);
    }
};

TEST_F(ScissorElementExRenderTest, ChildrenShowOnlyInsideTheClip)
{
    fillFrom(clip(root, 8, 8, 16, 12));
    drawFrame();
    // The clip covers columns 8 to 23 and rows 8 to 19, so the probes sit on its first and last
    // pixels and on the first ones past them.
    expectProbes({{"top-left", 8, 8, kWhite},
                  {"bottom-right", 23, 19, kWhite},
                  {"left of it", 7, 10, kNothing},
                  {"right of it", 24, 10, kNothing},
                  {"below it", 10, 20, kNothing}});
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the test ends with the draw";
}

TEST_F(ScissorElementExRenderTest, NestedClipsIntersect)
{
    struct Case {
        const char* name = nullptr;
        float x, y, width, height; // the inner clip, relative to the outer at (8, 8) sized 24 × 24
        std::vector<Probe> probes;
    };
    // The outer clip covers 8 to 31 both ways. In the first case the inner one starts at 24,
    // leaving 24 to 31 in common; in the second it covers 0 to 15, leaving 8 to 15; in the third
    // it starts at column 48, and the empty overlap must draw nothing rather than fall back to
    // either clip.
    const Case kCases[] = {
        {"inner reaching past the outer's right and bottom", 16, 16, 32, 32,
         {{"overlap", 30, 30, kWhite}, {"outer only", 12, 12, kNothing}, {"inner only", 40, 40, kNothing}}},
        {"inner starting left of and above the outer", -8, -8, 16, 16,
         {{"overlap", 10, 10, kWhite}, {"inner only", 4, 4, kNothing}, {"outer only", 20, 20, kNothing}}},
        {"inner wholly outside", 40, 0, 8, 8, {{"inner's place", 50, 10, kNothing}, {"outer", 12, 12, kNothing}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        ScissorElementEx* outer = clip(root, 8, 8, 24, 24);
        fillFrom(clip(outer, c.x, c.y, c.width, c.height), -8.0f - c.x, -8.0f - c.y);
        drawFrame();
        expectProbes(c.probes);
    }
}

TEST_F(ScissorElementExRenderTest, EnclosingClipHoldsAfterInnerClipsEnd)
{
    ScissorElementEx* outer = clip(root, 8, 8, 24, 24);
    // An empty clip that begins and ends before the siblings below are drawn; the outer clip must
    // be back in force after it.
    clip(outer, 0, 0, 4, 4);
    // a gauge clips itself and switches the test off as it ends when nothing encloses it
    addWhiteAtlas(40, {Rect{0, 0, 16, 16}});
    CroppedImage* gauge = CroppedImage::createWithQuad(ResourceId(40, 0));
    gauge->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
    // Inside the outer clip this is (24, 24), so the 16 px gauge would reach column 39 but has to
    // stop after 31.
    gauge->setPosition(16, 16);
    gauge->fraction = 1.0f;
    outer->addChild(gauge);
    fillFrom(outer, -8.0f, -8.0f);
    drawFrame();
    expectProbes({{"gauge inside the outer", 30, 30, kWhite},
                  {"gauge past the outer", 34, 34, kNothing},
                  {"later sibling inside", 20, 12, kWhite},
                  {"later sibling outside", 40, 12, kNothing}});
    EXPECT_EQ(currentScissorBox().width, 0) << "every clip popped";
}

TEST_F(ScissorElementExRenderTest, ScaledParentScalesTheClip)
{
    // 16 × 16 at (16, 16) scaled by 2 about its centre (24, 24): it covers 8 to 39
    BaseElement* parent = BaseElement::createWithSize(16, 16);
    parent->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    parent->setPosition(16, 16);
    parent->setScale(2.0f);
    root->addChild(parent);
    RectangleElement* r = solid(16, 16, kFill);
    r->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // The clip's 8 units become 16 px under the scaled parent, columns 8 to 23; an unscaled
    // scissor box would cut the square too early.
    clip(parent, 0, 0, 8, 16)->addChild(r);
    drawFrame();
    expectProbes({{"left half", 10, 30, kWhite}, {"left half's edge", 23, 38, kWhite}, {"right half", 26, 20, kNothing}});
}

} // namespace
