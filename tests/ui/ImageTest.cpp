/*
 * Checks how images choose, measure, place, copy and draw the quads of an atlas, mostly against
 * numbers worked out by hand. A ResourceId packs its two parts as (resource << 16) | quad, and a
 * drawnQuad of -1 stands for the whole picture. Tests call install() before they look up a
 * texture, except the one that wants it to be missing. Draws are read back from the log that
 * DrawLogTexture keeps.
 */
#include "nxkit/ui/Image.h"

#include "DrawLogTexture.h"
#include "UiTestSupport.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/ActionData.h"
#include "tests/core/RecordingLogObserver.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int64_t kImageAtlas = 5;
constexpr int64_t kUnloaded = 6;

ResourceId quad(int64_t resource, int32_t n)
{
    return ResourceId(resource, n);
}

/// An atlas of three quads in a 40 × 30 untrimmed picture, one resource
/// known only by its file layout, and the 64 × 32 picture without quads.
class ImageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        atlas = DrawLogTexture::make(kImageAtlas, 64, 32);
        atlas->addQuad(0, Rect{0, 0, 5, 7}, Vector{10, 20});
        // The last argument is the quad's blend mode, which an image created with this quad takes
        // over.
        atlas->addQuad(1, Rect{8, 0, 12, 4}, Vector{2, 3}, 2);
        atlas->addQuad(2, Rect{20, 0, 6, 6}, Vector{0, 0});
        atlas->untrimmedWidth = 40;
        atlas->untrimmedHeight = 30;
        plain = DrawLogTexture::make(9, 64, 32);
        // Supplies the layout of a resource that is not loaded. Returning false for other ids
        // keeps an unknown resource apart from one that is merely unloaded.
        ImageResources::fileLayout = [](int64_t resource, QuadLayout& layout) {
            if (resource != kUnloaded)
                return false;
            layout.quadRects = {Rect{0, 0, 8, 4}};
            layout.quadOffsets = {Vector{1, 1}};
            layout.untrimmedSize = Vector{50, 60};
            return true;
        };
    }
    void TearDown() override
    {
        // The textures are released last, so the fixture's references still hold while the base
        // class tears down.
        UiTest::TearDown();
        atlas->release();
        plain->release();
    }

    DrawLogTexture* atlas = nullptr;
    DrawLogTexture* plain = nullptr;
    // The map starts empty and install() fills it, so a test that skips install() runs with no
    // texture registered.
    std::unique_ptr<InstalledResources> resources =
        std::make_unique<InstalledResources>(std::map<int64_t, Texture2D*>{});
    void install() { resources->textures = {{kImageAtlas, atlas}, {9, plain}}; }
};

TEST_F(ImageTest, QuadPointsFollowTheAlignment)
{
    install();
    struct Case {
        const char* name = nullptr;
        ResourceId id;
        int8_t alignment = 0;
        Vector point;
    };
    // Quad 0 is 5 x 7 at {10, 20}. Its halves 2.5 and 3.5 round up to 3 and 4, so the centre is
    // {13, 24}. RIGHT and HCENTER together add 5 + 3 to x, giving 18. The unloaded quad is 8 x 4
    // at {1, 1}, with its centre at {1 + 4, 1 + 2} = {5, 3}. A quad or resource that cannot be
    // found gives the origin.
    const Case kCases[] = {
        {"top left", quad(kImageAtlas, 0), BaseElement::LEFT | BaseElement::TOP, {10, 20}},
        {"centre rounds halves up", quad(kImageAtlas, 0), BaseElement::CENTER, {13, 24}},
        {"bottom right", quad(kImageAtlas, 0), BaseElement::RIGHT | BaseElement::BOTTOM, {15, 27}},
        {"right and hcenter add up", quad(kImageAtlas, 0), BaseElement::RIGHT | BaseElement::HCENTER, {18, 20}},
        {"from the file layout when not loaded", quad(kUnloaded, 0), BaseElement::CENTER, {5, 3}},
        {"unknown quad", quad(kImageAtlas, 7), BaseElement::CENTER, {0, 0}},
        {"unknown resource", quad(77, 0), BaseElement::CENTER, {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vector point = Image::getQuadPoint(c.id, c.alignment);
        EXPECT_FLOAT_EQ(point.x, c.point.x);
        EXPECT_FLOAT_EQ(point.y, c.point.y);
    }
    EXPECT_FLOAT_EQ(Image::getQuadCenter(quad(kImageAtlas, 0)).x, 13.0f);
    // The size is that of the untrimmed picture, 40 wide, not of the 64 wide texture that stores
    // the atlas.
    EXPECT_FLOAT_EQ(Image::getTextureSize(kImageAtlas).x, 40.0f);
    EXPECT_FLOAT_EQ(Image::getTextureSize(kUnloaded).y, 60.0f);
    // a texture without an untrimmed size measures its content
    EXPECT_FLOAT_EQ(Image::getTextureSize(9).x, 64.0f);
}

TEST_F(ImageTest, RelativeOffsetsMeasureOneQuadAgainstAnother)
{
    install();
    // The result is the second quad's offset minus the first one's: 10 - 2 = 8 and 20 - 3 = 17.
    const Vector relative = Image::getRelativeQuadOffset(quad(kImageAtlas, 1), quad(kImageAtlas, 0));
    EXPECT_FLOAT_EQ(relative.x, 8.0f);
    EXPECT_FLOAT_EQ(relative.y, 17.0f);
    // Only the second quad is measured at its centre; the first still counts from its top left
    // corner: 13 - 2 = 11 and 24 - 3 = 21.
    const Vector center = Image::getRelativeQuadCenter(quad(kImageAtlas, 1), quad(kImageAtlas, 0));
    EXPECT_FLOAT_EQ(center.x, 11.0f);
    EXPECT_FLOAT_EQ(center.y, 21.0f);

    // −1 stands for the whole 40 × 30 picture of the other quad's resource
    const Vector fromCorner = Image::getRelativeQuadOffsetAligned(
        ResourceId(), BaseElement::LEFT | BaseElement::TOP, quad(kImageAtlas, 0), BaseElement::LEFT | BaseElement::TOP);
    EXPECT_FLOAT_EQ(fromCorner.x, 10.0f);
    EXPECT_FLOAT_EQ(fromCorner.y, 20.0f);
    const Vector fromCentre =
        Image::getRelativeQuadOffsetAligned(ResourceId(), BaseElement::CENTER, quad(kImageAtlas, 0), BaseElement::CENTER);
    // The picture's centre is {40 / 2, 30 / 2} = {20, 15}, so an aligned offset can be negative,
    // here -7 in x.
    EXPECT_FLOAT_EQ(fromCentre.x, 13.0f - 20.0f);
    EXPECT_FLOAT_EQ(fromCentre.y, 24.0f - 15.0f);

    BaseElement* element = BaseElement::create();
    Image::setElementPositionAligned(element, quad(kImageAtlas, 1), BaseElement::CENTER, quad(kImageAtlas, 0),
                                     BaseElement::CENTER, true);
    // Quad 1 is 12 x 4 at {2, 3}, which puts its centre at {2 + 6, 3 + 2} = {8, 5}.
    EXPECT_FLOAT_EQ(element->x, 13.0f - 8.0f);
    EXPECT_FLOAT_EQ(element->y, 24.0f - 5.0f);
    EXPECT_EQ(element->parentAnchor, BaseElement::CENTER);
    EXPECT_EQ(element->anchor, BaseElement::CENTER);
    Image::setElementPositionWithQuadCenter(element, quad(kImageAtlas, 0));
    EXPECT_FLOAT_EQ(element->x, 13.0f);
    EXPECT_EQ(element->anchor, BaseElement::CENTER);
}

TEST_F(ImageTest, SizeFollowsTheLastSizingOperation)
{
    install();
    Image* whole = Image::createWithTexture(plain);
    EXPECT_EQ(whole->drawnQuad.value, -1);
    EXPECT_FLOAT_EQ(whole->width, 64.0f);

    // A texture that has quads starts out with quad 0, so the image is 5 x 7 and not as large as
    // the atlas.
    Image* image = Image::createWithTexture(atlas);
    EXPECT_EQ(image->drawnQuad.value, kImageAtlas << 16);
    EXPECT_FLOAT_EQ(image->width, 5.0f);
    EXPECT_FLOAT_EQ(image->height, 7.0f);
    image->useOriginalSize();
    EXPECT_FLOAT_EQ(image->width, 40.0f);
    image->setDrawQuad(quad(kImageAtlas, 1));
    EXPECT_FLOAT_EQ(image->width, 40.0f) << "the untrimmed size stays";
    // Choosing a quad keeps the untrimmed size once it is in use, but drawing the full image
    // replaces it with the texture's own width of 64.
    image->setDrawFullImage();
    EXPECT_FLOAT_EQ(image->width, 64.0f);
    EXPECT_EQ(image->drawnQuad.value, -1);
}

TEST_F(ImageTest, DrawsItsQuadAtItsOffsetWithTheOriginalSize)
{
    install();
    Image* image = Image::createWithQuad(quad(kImageAtlas, 1));
    EXPECT_EQ(image->blendingMode, 2) << "the quad's blend mode";
    image->useOriginalSize();
    image->setPosition(100, 50);
    image->draw();
    ASSERT_EQ(atlas->draws.size(), 1u);
    EXPECT_EQ(atlas->draws[0].n, 1);
    // The quad's offset {2, 3} inside the untrimmed picture is added to the position: 100 + 2 =
    // 102 and 50 + 3 = 53.
    EXPECT_FLOAT_EQ(atlas->draws[0].x, 102.0f);
    EXPECT_FLOAT_EQ(atlas->draws[0].y, 53.0f);
    EXPECT_FLOAT_EQ(atlas->draws[0].w, 12.0f);

    // alpha 0 draws nothing but still walks the children
    image->color.a = 0.0f;
    // The child draws from a texture of its own, so its draw is logged apart from those of the
    // parent.
    Image* child = Image::createWithTexture(plain);
    image->addChild(child);
    image->draw();
    EXPECT_EQ(atlas->draws.size(), 1u);
    EXPECT_EQ(plain->draws.size(), 1u);
}

TEST_F(ImageTest, ResourceActionSwitchesTheQuad)
{
    install();
    Image* image = Image::createWithTexture(atlas);
    // The first action value names the resource and the second the quad. The size follows as well:
    // quad 2 is 6 wide.
    EXPECT_TRUE(image->handleAction(ActionData::create(ActionData::AC_SDQ, kImageAtlas, 2, 0, 0)));
    EXPECT_EQ(image->drawnQuad.value, (kImageAtlas << 16) | 2);
    EXPECT_FLOAT_EQ(image->width, 6.0f);
    EXPECT_EQ(image->getResourceId().value, (kImageAtlas << 16) | 2);
    image->setResourceId(quad(kImageAtlas, 1));
    EXPECT_EQ(image->getResourceId().value, (kImageAtlas << 16) | 1);
    // An action of another kind and a null action both come back as not handled.
    EXPECT_FALSE(image->handleAction(ActionData::create(13, 0, 0, 0, 0)));
    EXPECT_FALSE(image->handleAction(nullptr));
}

TEST_F(ImageTest, QuadActionValuesNoIndexHoldsBecomeMinusOne)
{
    install();
    struct Case {
        const char* name = nullptr;
        float resource = 0.0f;
        float part = 0.0f;
        ResourceId quad;
    };
    const float nan = std::nanf("");
    // The values arrive as floats, and converting one that the integer type cannot hold is
    // undefined in C++, so a range check has to come first. Each value is judged by itself: a huge
    // resource becomes -1 while its part stays 2. Fractions are cut, so 5.75 and 2.5 become 5 and
    // 2. 2147483648 is 2^31, the first whole number above the int32 range, and a float holds it
    // exactly.
    const Case cases[] = {
        {"in range, fractions cut", kImageAtlas + 0.75f, 2.5f, quad(kImageAtlas, 2)},
        {"both huge", 1e30f, 1e30f, ResourceId(-1, -1)},
        {"huge negative resource", -1e30f, 2, ResourceId(-1, 2)},
        {"not a number", nan, nan, ResourceId(-1, -1)},
        {"just past int32", 2147483648.0f, 1, ResourceId(-1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = Image::createWithTexture(atlas);
        EXPECT_TRUE(image->handleAction(ActionData::create(ActionData::AC_SDQ, c.resource, c.part, 0, 0)));
        EXPECT_EQ(image->drawnQuad.value, c.quad.value);
        // Nothing is expected of this draw except that it returns, even with a quad of -1.
        image->draw();
    }
}

TEST_F(ImageTest, CopyKeepsQuadAndSizeButNotTheMask)
{
    install();
    Image* image = Image::createWithTexture(atlas);
    // The untrimmed size has to be chosen before the quad changes; the copy's width of 40, not
    // quad 2's own 6, then shows that the size came along.
    image->useOriginalSize();
    image->setDrawQuad(quad(kImageAtlas, 2));
    image->setUseMaskShaderRecursive(true);
    auto* copy = static_cast<Image*>(image->copy(true, true, false));
    EXPECT_EQ(copy->texture, atlas);
    EXPECT_EQ(copy->drawnQuad.value, (kImageAtlas << 16) | 2);
    EXPECT_TRUE(copy->usingOriginalSize);
    EXPECT_FALSE(copy->useMaskShader);
    EXPECT_FLOAT_EQ(copy->width, 40.0f);
}

TEST_F(ImageTest, MirroredCompositesHoldCopiesOfTheQuad)
{
    install();
    BaseElement* pair = Image::createMirroredPair(quad(kImageAtlas, 0));
    // Two quads, each 5 wide, stand side by side: 2 * 5 = 10, while the height stays 7.
    EXPECT_FLOAT_EQ(pair->width, 10.0f);
    EXPECT_FLOAT_EQ(pair->height, 7.0f);
    ASSERT_EQ(pair->childrenCount(), 2);
    EXPECT_EQ(pair->getChild(0)->anchor, BaseElement::RIGHT | BaseElement::TOP);
    EXPECT_FLOAT_EQ(pair->getChild(1)->scaleX, -1.0f);

    BaseElement* four = Image::createFourfoldMirror(quad(kImageAtlas, 0));
    ASSERT_EQ(four->childrenCount(), 4);
    const int8_t kAnchors[] = {36, 33, 12, 9};
    // Both tables go by child index: child 0 is unflipped, 1 is flipped across, 2 is flipped down
    // and 3 both ways.
    const float kScales[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(four->getChild(i)->anchor, kAnchors[i]);
        EXPECT_EQ(four->getChild(i)->parentAnchor, BaseElement::CENTER);
        EXPECT_FLOAT_EQ(four->getChild(i)->scaleX, kScales[i][0]);
        EXPECT_FLOAT_EQ(four->getChild(i)->scaleY, kScales[i][1]);
    }
}

TEST_F(ImageTest, XmlNamesTheResourceAndQuad)
{
    install();
    struct Case {
        const char* name = nullptr;
        const char* xml;
        int64_t drawnQuad;
        float width;
    };
    // Without quadToDraw the image shows the whole of resource 9, 64 wide; with it, quad 2 of the
    // atlas sets a width of 6.
    const Case kCases[] = {
        {"whole picture", "<Image src=\"9\"/>", -1, 64},
        {"quad", "<Image src=\"5\" quadToDraw=\"2\"/>", (kImageAtlas << 16) | 2, 6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* document = new XMLDocument();
        // The root is read next, so a failed parse has to leave the test here.
        ASSERT_TRUE(document->parseData(ZData::createWithBytes(c.xml, static_cast<int32_t>(std::strlen(c.xml)))));
        Image* image = Image::createFromXml(document->root);
        EXPECT_EQ(image->drawnQuad.value, c.drawnQuad);
        EXPECT_FLOAT_EQ(image->width, c.width);
        document->release();
    }
}

// A particle system copies its prototype for every particle: the prototype
// reports its missing texture once, its copies add no line each.
TEST_F(ImageTest, ImageWithoutTextureIsEmptyAndSafeAndLoggedOnceForItsCopies)
{
    // The observer has to exist before the image is made, because the message is logged during
    // creation.
    RecordingLogObserver log;
    Image* image = Image::createWithQuad(quad(77, 0));
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_FLOAT_EQ(image->width, 0.0f);
    image->draw();
    image->useOriginalSize();
    EXPECT_TRUE(log.contains("Image made without a texture"));
    // This snapshot is compared again after the copies are made and drawn, so any fault line they
    // add fails the test.
    const std::string made = log.faults();
    for (int i = 0; i < 3; ++i) {
        auto* copy = static_cast<Image*>(image->copy(true, true, false));
        EXPECT_EQ(copy->texture, nullptr);
        EXPECT_TRUE(copy->usingOriginalSize);
        copy->draw();
    }
    EXPECT_EQ(log.faults(), made);
}

TEST_F(ImageTest, ElementsSizeAndAlignByQuads)
{
    install();
    BaseElement* sized = BaseElement::allocate()->initWithQuadSize(quad(kImageAtlas, 1));
    EXPECT_FLOAT_EQ(sized->width, 12.0f);
    EXPECT_EQ(sized->anchor, BaseElement::CENTER);
    EXPECT_EQ(sized->getResourceId().value, (kImageAtlas << 16) | 1);
    BaseElement* made = BaseElement::createWithQuadSize(quad(kImageAtlas, 0));
    EXPECT_FLOAT_EQ(made->height, 7.0f);
    EXPECT_EQ(made->parentAnchor, BaseElement::CENTER);

    // a child quad lands where it sits in the art, relative to its parent's quad
    BaseElement* parent = BaseElement::create();
    parent->setResourceId(quad(kImageAtlas, 1));
    BaseElement* child = BaseElement::create();
    child->setResourceId(quad(kImageAtlas, 0));
    child->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // A null entry in the list must be passed over without disturbing the child before it.
    BaseElement* nullChild = nullptr;
    parent->addChildrenAlignedByQuads({child, nullChild});
    EXPECT_EQ(child->parent, parent);
    // This is the offset of quad 0 against quad 1: 10 - 2 = 8 and 20 - 3 = 17.
    EXPECT_FLOAT_EQ(child->x, 8.0f);
    EXPECT_FLOAT_EQ(child->y, 17.0f);
    // The draw position is already up to date when the call returns, with no draw in between.
    EXPECT_FLOAT_EQ(child->drawX, parent->drawX + 8.0f);
}

} // namespace
