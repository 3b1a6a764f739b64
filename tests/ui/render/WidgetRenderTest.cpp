// Drawing of the stock widgets: what a button shows in each state, the
// scrollable container's clipping, particle quads and a popup's frame.

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Particles.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/WidgetRenderSupport.h"

namespace {

const Pixel kWidgetRenderRed{255, 0, 0, 255};
const Pixel kWidgetRenderGreen{0, 255, 0, 255};
const Pixel kWidgetRenderWhite{255, 255, 255, 255};
const Pixel kWidgetRenderNothing{0, 0, 0, 0};

struct WidgetRenderProbe {
    const char* name;
    int32_t x, y;
    Pixel expected;
};

void expectProbes(const std::vector<WidgetRenderProbe>& probes)
{
    for (const WidgetRenderProbe& p : probes) {
        // The checks all fail on the same source line, so the trace is what tells which probe it
        // was.
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 1);
    }
}

class WidgetRenderTest : public RenderTest {
protected:
    // The image hooks are statics, and the popup test's lambda refers to a local atlas, so they
    // are cleared before another test can call them. Autoreleased widgets go first, ahead of the
    // base class's teardown.
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        ImageResources::texture = nullptr;
        ImageResources::loadedTexture = nullptr;
        RenderTest::TearDown();
    }

    // Resets the shared transform stack first, so a frame does not start from transforms an
    // earlier one left behind.
    void drawFrame(BaseElement* root)
    {
        clear(0, 0, 0, 0);
        TransformStack::instance.reset();
        root->draw();
    }
};

TEST_F(WidgetRenderTest, ButtonShowsItsPressedChildWhilePressed)
{
    // Up child first, down child second. At (8, 8) the button covers x 8..40 and y 8..24, so (20,
    // 12) is inside and (50, 12) outside.
    Button* button = Button::createWithElements(solid(32, 16, {1, 0, 0, 1}), solid(32, 16, {0, 1, 0, 1}), 1);
    button->setPosition(8, 8);
    drawFrame(button);
    expectProbes({{"released: up child", 20, 12, kWidgetRenderRed}, {"outside", 50, 12, kWidgetRenderNothing}});
    EXPECT_TRUE(button->onTouchDown(NX::Touch{0, 20, 12})) << "hit through the drawn transform";
    drawFrame(button);
    expectProbes({{"pressed: down child", 20, 12, kWidgetRenderGreen}});
    button->onTouchUp(NX::Touch{0, 20, 12});
    drawFrame(button);
    expectProbes({{"released again", 20, 12, kWidgetRenderRed}});
}

TEST_F(WidgetRenderTest, ScrollableContainerClipsAndScrolls)
{
    ScrollableContainer* container = ScrollableContainer::alloc();
    // A 32 x 32 viewport over content 64 wide. At (16, 16) it shows x 16..48, while the green
    // child spans 48..80, so the probe at x = 52 turns green if clipping fails.
    container->initWithSizes(32, 32, 64, 32);
    container->autorelease();
    container->setPosition(16, 16);
    BaseElement* left = solid(32, 32, {1, 0, 0, 1});
    BaseElement* right = solid(32, 32, {0, 1, 0, 1});
    right->setPosition(32, 0);
    container->addChild(left);
    container->addChild(right);
    drawFrame(container);
    expectProbes({{"left half shows", 20, 20, kWidgetRenderRed},
                  {"right half is clipped", 52, 20, kWidgetRenderNothing},
                  {"above the viewport", 20, 8, kWidgetRenderNothing}});
    // Red now spans x 0..32 and green 32..64, both cut to 16..48: 18 is red, 44 is green, and 52
    // still lies over green but outside the viewport.
    container->setScrollPosition(16, 0);
    drawFrame(container);
    expectProbes({{"scrolled: red on the left", 18, 20, kWidgetRenderRed},
                  {"scrolled: green on the right", 44, 20, kWidgetRenderGreen},
                  {"still clipped", 52, 20, kWidgetRenderNothing}});
    // The content overhangs by 64 - 32 = 32 units, and 32.4 is kept without clamping. Drawn at a
    // whole -32, green starts at 16 + 32 - 32 = 16, the first visible column.
    container->setScrollPosition(32.4f, 0);
    drawFrame(container);
    expectProbes({{"scrolled to the end: green", 16, 20, kWidgetRenderGreen}});
    EXPECT_FLOAT_EQ(container->content->x, -32.4f) << "drawn at whole units, the exact position kept";
}

TEST_F(WidgetRenderTest, ParticlesDrawTheirQuadsInOneCall)
{
    // An 8 x 8 quad centred on (20, 20) covers 16..24, which puts 23 inside and 25 outside.
    TexturePtr atlas = makeWhiteAtlas(30, {Rect{0, 0, 8, 8}});
    // A constant source makes the run repeatable, so the probes can name exact pixels.
    ParticlesSystem::randomSource = [] { return 0x80000000u; };
    Particles* particles = Particles::alloc();
    ASSERT_NE(particles->initWithTotalParticlesAndTexture(atlas.get(), 4), nullptr);
    particles->autorelease();
    particles->sourcePosition = Vector{20, 20};
    particles->life = 1;
    particles->startColor = RGBAColor{1, 1, 1, 1};
    particles->endColor = RGBAColor{1, 1, 1, 1};
    particles->startSystem(1);
    // The source moves only after the start, so the first particle stays at (20, 20) and the added
    // one appears at (44, 40).
    particles->sourcePosition = Vector{44, 40};
    particles->addParticle();
    drawFrame(particles);
    expectProbes({{"first particle", 20, 20, kWidgetRenderWhite},
                  {"its edge", 23, 23, kWidgetRenderWhite},
                  {"beyond its half size", 25, 20, kWidgetRenderNothing},
                  {"second particle", 44, 40, kWidgetRenderWhite}});
    // A step of 2 outlasts the life of 1, so both particles have expired by the next draw.
    particles->update(2);
    particles->update(0.01f);
    drawFrame(particles);
    expectProbes({{"dead particles are gone", 20, 20, kWidgetRenderNothing}});
    ParticlesSystem::randomSource = nullptr;
}

// A system whose texture is missing is still a whole element: looked through, started, updated and drawn,
// it shows nothing and crashes nothing (the result screen adds its confetti whatever the art).
TEST_F(WidgetRenderTest, ParticlesWithoutTheirTextureStayAnEmptyElement)
{
    TexturePtr plain = makeWhiteAtlas(30, {});
    for (Texture2D* texture : {static_cast<Texture2D*>(nullptr), plain.get()}) {
        SCOPED_TRACE(texture ? "a texture without quads" : "no texture");
        Particles* particles = Particles::alloc();
        // Init answers null in both cases, yet the object from alloc stays usable; the rest of the
        // loop works on that pointer, not on the result.
        EXPECT_EQ(particles->initWithTotalParticlesAndTextureQuads(texture, 0, 3, 8), nullptr);
        particles->autorelease();
        BaseElement* parent = BaseElement::create();
        parent->addChild(particles);
        EXPECT_EQ(parent->getChildWithName(ZString::createWithUtf8("confetti")), nullptr);
        particles->startSystem(4);
        EXPECT_FALSE(particles->addParticle());
        particles->update(0.5f);
        drawFrame(parent);
        expectProbes({{"nothing drawn", 20, 20, kWidgetRenderNothing}});
    }
}

class FramePopup : public Popup {
public:
    // The caller owns the new object, which is why the test autoreleases it straight away.
    static FramePopup* make() { return new FramePopup(); }
};

TEST_F(WidgetRenderTest, PopupFrameQuadsFillItsHeight)
{
    // Top 4 high, middle 8, bottom 3, all 16 wide.
    TexturePtr atlas = makeWhiteAtlas(31, {Rect{0, 0, 16, 4}, Rect{0, 4, 16, 8}, Rect{0, 12, 16, 3}});
    ImageResources::texture = [&](int64_t resource) { return resource == 31 ? atlas.get() : nullptr; };
    ImageResources::loadedTexture = ImageResources::texture;
    FramePopup* popup = FramePopup::make();
    popup->autorelease();
    ASSERT_NE(popup->initWithFrameQuads(ResourceId(31, 0), ResourceId(31, 1), ResourceId(31, 2), 40), nullptr);
    EXPECT_EQ(popup->width, 16.0f) << "as wide as the middle quad";
    // Child 3 is the middle strip. It starts under the top part, at y = 4, and takes what the
    // other two leave of the height: 40 - 4 - 3 = 33.
    BaseElement* middle = popup->getChild(3);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->y, 4.0f);
    EXPECT_EQ(middle->height, 33.0f);
    BaseElement* screen = BaseElement::create();
    screen->setSize(kRenderSize, kRenderSize);
    popup->showIn(screen);
    // One second of updates runs first, so the probes see the popup at its full size.
    for (int frame = 0; frame < 10; ++frame)
        screen->update(0.1f);
    drawFrame(screen);
    // Centred: x 24..40, y 12..52.
    expectProbes({{"top part", 32, 13, kWidgetRenderWhite},
                  {"middle strip", 32, 30, kWidgetRenderWhite},
                  {"bottom part", 32, 51, kWidgetRenderWhite},
                  {"beside the popup", 20, 30, kWidgetRenderNothing}});
}

} // namespace
