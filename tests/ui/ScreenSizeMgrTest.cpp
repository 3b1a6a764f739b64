/*
 * Checks how a 640 by 960 design is laid onto drawables of other sizes, and how elements and
 * listeners follow a new layout. Tables of worked layouts cover scale, offset and the distances
 * between the screen, safe area and design rectangles. Attachment tests then use those same
 * distances to predict element positions. The listener tests compare logs to pin down who is told,
 * in what order, and who owns a listener, including when a callback frees elements in the middle
 * of a layout. Layout values are static in ScreenSizeMgr, so a test lays out a size before it
 * reads them.
 */
#include "nxkit/ui/ScreenSizeMgr.h"

#include "UiTestSupport.h"
#include "nxkit/ui/BaseElement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ScreenSizeMgrTest = UiTest;

// One drawable size with the layout expected from it. Width, height and insets are in drawable
// pixels; offsets, full sizes and rectangles are in design units, that is, pixels divided by the
// scale.
struct LayoutCase {
    const char* name = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    float insetTop = 0.0f;
    float insetBottom = 0.0f;
    // 0 fits the whole design, 1 fills the screen and may crop, 2 scales each axis by itself.
    int32_t mode = 0;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
    // Distances from the screen edges to the edges of this area, not coordinates.
    ScreenSizeMgr::AnchorRect safeArea;
    ScreenSizeMgr::AnchorRect designArea;
};

// Tall phone: the scale is 1125 / 640 = 1.7578125, so the full height is 2436 / 1.7578125 =
// 1385.813 and the insets are 75.093 and 58.027. The safe area is then 1252.693 high, and the
// design is centred in it: (1252.693 - 960) / 2 = 146.347, which puts its top 75.093 + 146.347 =
// 221.440 below the screen top. Tablet: the ratios are 2.4 and 2.1333. Fit takes the smaller,
// leaving (720 - 640) / 2 = 40 at each side; fill takes the larger, giving (853.333 - 960) / 2 =
// -53.333.
const LayoutCase kLayoutCases[] = {
    {"design size", 640, 960, 0, 0, 0, 1.0f, 1.0f, 0.0f, 0.0f, 640.0f, 960.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"double density", 1280, 1920, 0, 0, 0, 2.0f, 2.0f, 0.0f, 0.0f, 640.0f, 960.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"tall phone with insets", 1125, 2436, 132, 102, 0, 1.7578125f, 1.7578125f, 0.0f, 146.347f, 640.0f, 1385.813f,
     {75.093f, 58.027f, 0, 0}, {221.440f, 204.373f, 0, 0}},
    {"tablet fit", 1536, 2048, 0, 0, 0, 2.1333333f, 2.1333333f, 40.0f, 0.0f, 720.0f, 960.0f, {0, 0, 0, 0},
     {0, 0, 40.0f, 40.0f}},
    {"tablet fill crops the height", 1536, 2048, 0, 0, 1, 2.4f, 2.4f, 0.0f, -53.333f, 640.0f, 853.333f, {0, 0, 0, 0},
     {-53.333f, -53.333f, 0, 0}},
    {"tablet stretch", 1536, 2048, 0, 0, 2, 2.4f, 2.1333333f, 0.0f, 0.0f, 640.0f, 960.0f, {0, 0, 0, 0},
     {0, 0, 0, 0}},
};

// Only the expected side goes through abs, so the measured differences must themselves be
// non-negative. The table can thus keep -53.333 to show a crop while the call has to return
// 53.333.
void expectRect(const ScreenSizeMgr::AnchorRect& r, const ScreenSizeMgr::AnchorRect& expected)
{
    EXPECT_NEAR(r.top, std::abs(expected.top), 1e-3f);
    EXPECT_NEAR(r.bottom, std::abs(expected.bottom), 1e-3f);
    EXPECT_NEAR(r.left, std::abs(expected.left), 1e-3f);
    EXPECT_NEAR(r.right, std::abs(expected.right), 1e-3f);
}

TEST_F(ScreenSizeMgrTest, LaysTheDesignOntoDrawableSizes)
{
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        layOut(c.width, c.height, c.insetTop, c.insetBottom, c.mode);
        EXPECT_NEAR(ScreenSizeMgr::scaleX, c.scaleX, 1e-5f);
        EXPECT_NEAR(ScreenSizeMgr::scaleY, c.scaleY, 1e-5f);
        EXPECT_NEAR(ScreenSizeMgr::offsetX, c.offsetX, 1e-3f);
        EXPECT_NEAR(ScreenSizeMgr::offsetY, c.offsetY, 1e-3f);
        EXPECT_NEAR(ScreenSizeMgr::fullWidth, c.fullWidth, 1e-3f);
        EXPECT_NEAR(ScreenSizeMgr::fullHeight, c.fullHeight, 1e-3f);
        const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
        EXPECT_NEAR(screen.x, c.fullWidth, 1e-3f);
        EXPECT_NEAR(screen.y, c.fullHeight, 1e-3f);
        const Vector design = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_DESIGN);
        // The design anchor keeps its size in each mode, even when the design is cropped or
        // stretched.
        EXPECT_FLOAT_EQ(design.x, 640.0f);
        EXPECT_FLOAT_EQ(design.y, 960.0f);
        // differences from anchor 0, whose rectangle is all zeros
        expectRect(ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_SAFE_AREA),
                   c.safeArea);
        expectRect(ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN),
                   c.designArea);
    }
}

TEST_F(ScreenSizeMgrTest, ScreenCornersAndUnknownAnchors)
{
    layOut(1125, 2436, 132, 102);
    // Corners are in design coordinates with the origin at the design's top left, so a screen
    // taller than the design starts at a negative y and ends below 960.
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, -221.440f, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 640.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 960.0f + 204.373f, 1e-3f);
    EXPECT_NEAR(ScreenSizeMgr::getScreenTopRight().y, topLeft.y, 1e-6f);
    EXPECT_NEAR(ScreenSizeMgr::getScreenBottomLeft().x, topLeft.x, 1e-6f);

    // An anchor number that is not known yields zero sizes and zero differences rather than an
    // error.
    const Vector unknown = ScreenSizeMgr::getAnchorSize(7);
    EXPECT_EQ(unknown.x, 0.0f);
    EXPECT_EQ(unknown.y, 0.0f);
    expectRect(ScreenSizeMgr::getRectDifference(0, 7), ScreenSizeMgr::AnchorRect{});
}

// Flags and anchor to attach with, then the position, size and scale expected afterwards for an
// element that starts at (100, 900) and measures 50 by 60.
struct AttachCase {
    const char* name = nullptr;
    int32_t flags;
    int32_t anchor;
    float x;
    float y;
    float width = 0.0f;
    float height = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
};

TEST_F(ScreenSizeMgrTest, AttachmentsFollowTheTallPhoneLayout)
{
    layOut(1125, 2436, 132, 102);
    // Read after layOut, since the expected values below depend on the current layout.
    const float fullHeight = ScreenSizeMgr::fullHeight;
    // An edge flag moves the element by the gap between the design edge and the same edge of the
    // anchor. Bottom of the screen gives 900 + 204.373 = 1104.373; the safe area ends 58.027
    // higher, giving 1046.347. Centring takes the mean of both gaps: (204.373 - 221.440) / 2 =
    // -8.533. In the last case the anchor height is applied before the stretch, so y is already
    // full and its scale stays 1, while x becomes 640 / 50 = 12.8.
    const AttachCase cases[] = {
        {"bottom of the screen", BaseElement::BOTTOM, 0, 100.0f, 1104.373f, 50.0f, 60.0f, 1.0f, 1.0f},
        {"bottom of the safe area", BaseElement::BOTTOM, 1, 100.0f, 1046.347f, 50.0f, 60.0f, 1.0f, 1.0f},
        {"top of the design area stays", BaseElement::TOP, 2, 100.0f, 900.0f, 50.0f, 60.0f, 1.0f, 1.0f},
        {"top of the screen", BaseElement::TOP, 0, 100.0f, 900.0f - 221.440f, 50.0f, 60.0f, 1.0f, 1.0f},
        {"vertical centre of the screen", BaseElement::VCENTER, 0, 100.0f, 900.0f + (204.373f - 221.440f) * 0.5f,
         50.0f, 60.0f, 1.0f, 1.0f},
        {"no alignment leaves the position", 0, 0, 100.0f, 900.0f, 50.0f, 60.0f, 1.0f, 1.0f},
        {"anchor size", ScreenSizeMgr::ATTACH_ANCHOR_WIDTH | ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT, 0, 100.0f, 900.0f,
         640.0f, fullHeight, 1.0f, 1.0f},
        {"scale y to screen", ScreenSizeMgr::ATTACH_SCALE_Y_TO_SCREEN, 0, 100.0f, 900.0f, 50.0f, 60.0f, 1.0f,
         fullHeight / 960.0f},
        {"stretch uses the anchor height just set",
         ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT | ScreenSizeMgr::ATTACH_STRETCH_Y | ScreenSizeMgr::ATTACH_STRETCH_X, 0,
         100.0f, 900.0f, 50.0f, fullHeight, 640.0f / 50.0f, 1.0f},
    };
    for (const AttachCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* element = BaseElement::create();
        element->setPosition(100.0f, 900.0f);
        element->setSize(50.0f, 60.0f);
        ScreenSizeMgr::attachElement(element, c.flags, c.anchor);
        EXPECT_NEAR(element->x, c.x, 1e-3f);
        EXPECT_NEAR(element->y, c.y, 1e-3f);
        EXPECT_NEAR(element->width, c.width, 1e-3f);
        EXPECT_NEAR(element->height, c.height, 1e-3f);
        EXPECT_NEAR(element->scaleX, c.scaleX, 1e-5f);
        EXPECT_NEAR(element->scaleY, c.scaleY, 1e-5f);
    }
}

TEST_F(ScreenSizeMgrTest, AttachmentsAreReappliedFromTheHomePosition)
{
    BaseElement* element = retained(BaseElement::create());
    element->setPosition(10.0f, 900.0f);
    ScreenSizeMgr::attachElement(element, BaseElement::LEFT | BaseElement::BOTTOM, 0);
    // The drawable still matches the design here, so the gaps are zero and attaching moves
    // nothing.
    EXPECT_FLOAT_EQ(element->y, 900.0f);

    // moved by code after attaching: the home position stays the first one
    element->setPosition(300.0f, 300.0f);
    layOut(1536, 2048, 0, 0);
    // Counted from the home x of 10, not from 300: the fitted tablet has 40 units to the left of
    // the design.
    EXPECT_NEAR(element->x, 10.0f - 40.0f, 1e-3f);
    EXPECT_NEAR(element->y, 900.0f, 1e-3f);

    // same anchor again replaces the flags; a second anchor adds to them
    ScreenSizeMgr::attachElement(element, BaseElement::RIGHT, 0);
    // LEFT no longer applies; had it stayed beside RIGHT, the two shifts could not give a plain
    // +40.
    EXPECT_NEAR(element->x, 10.0f + 40.0f, 1e-3f);
    ScreenSizeMgr::attachElement(element, BaseElement::TOP, 1);
    layOut(1125, 2436, 132, 102);
    // RIGHT on the screen anchor adds nothing, as this layout has no side gaps. TOP on the safe
    // area lifts y by 146.347, and the BOTTOM flag replaced above has no part in it.
    EXPECT_NEAR(element->x, 10.0f, 1e-3f);
    EXPECT_NEAR(element->y, 900.0f - 146.347f, 1e-3f);

    // once detached, layouts leave it alone
    ScreenSizeMgr::detachElement(element);
    element->setPosition(1.0f, 2.0f);
    layOut(1536, 2048, 0, 0);
    EXPECT_FLOAT_EQ(element->x, 1.0f);
    EXPECT_FLOAT_EQ(element->y, 2.0f);
    element->release();
}

/// Records its calls; can free a victim element when notified, and deletes
/// itself when detached, as product listeners do.
class RecordingListener : public ScreenSizeMgr::Listener {
public:
    RecordingListener(std::string tag, std::vector<std::string>* log) : tag(std::move(tag)), log(log) {}
    // Writes to the log, so the vector must outlive the listener.
    ~RecordingListener() override { log->push_back(tag + " deleted"); }

    void onScreenSizeChanged(BaseElement*) override
    {
        log->push_back(tag + " changed");
        if (BaseElement* doomed = victim) {
            // Cleared before the release because that release may free this listener's own
            // element, which ends in onDetached() deleting this object. No member may be touched
            // after it. Clearing first also ensures that the count is dropped once.
            victim = nullptr;
            doomed->release();
        }
    }
    void onDetached(BaseElement*) override
    {
        log->push_back(tag + " detached");
        // Requires a listener made with new that nobody uses after the detach.
        delete this;
    }

    std::string tag;
    std::vector<std::string>* log;
    /// One count owned by this listener, dropped on the next notification.
    BaseElement* victim = nullptr;
};

TEST_F(ScreenSizeMgrTest, ListenersAreToldOnRegistrationLayoutAndDetach)
{
    std::vector<std::string> log;
    BaseElement* element = retained(BaseElement::create());
    // With the pool empty, the release() further down drops the last count, so the detach is
    // logged before the comparison.
    ZAutoreleasePool::drain();
    ScreenSizeMgr::addListener(element, new RecordingListener("a", &log));
    RecordingListener* second = new RecordingListener("second", &log);
    // The element already has a listener. The second one is told once, on registration, but is not
    // kept: the layout below does not reach it.
    ScreenSizeMgr::addListener(element, second);
    ScreenSizeMgr::setDrawableSize(1280, 1920);
    element->release();
    EXPECT_EQ(log, (std::vector<std::string>{"a changed", "second changed", "a changed", "a detached", "a deleted"}));
    // Still owned by the test, as it was not kept and so never gets onDetached(). Its own
    // "deleted" line comes after the comparison.
    delete second;
}

TEST_F(ScreenSizeMgrTest, ListenerThatFreesAnotherAttachedElementDuringLayout)
{
    std::vector<std::string> log;
    BaseElement* first = retained(BaseElement::create());
    BaseElement* second = retained(BaseElement::create());
    ZAutoreleasePool::drain();
    ScreenSizeMgr::attachElement(first, BaseElement::TOP, 0);
    ScreenSizeMgr::attachElement(second, BaseElement::TOP, 0);
    RecordingListener* firstListener = new RecordingListener("first", &log);
    RecordingListener* secondListener = new RecordingListener("second", &log);
    ScreenSizeMgr::addListener(first, firstListener);
    ScreenSizeMgr::addListener(second, secondListener);
    // Registration has already notified both listeners; dropping those lines leaves only what the
    // layout causes.
    log.clear();
    // whichever listener runs first frees the other element (and so deletes its listener)
    firstListener->victim = second;
    secondListener->victim = first;

    ScreenSizeMgr::setDrawableSize(1280, 1920);

    // One "changed", then "detached" and "deleted" for the other element. The freed element's
    // listener must not be notified, and no order between the two elements is assumed.
    ASSERT_EQ(log.size(), 3u);
    const bool firstRan = log[0] == "first changed";
    const std::string freed = firstRan ? "second" : "first";
    EXPECT_EQ(log[1], freed + " detached");
    EXPECT_EQ(log[2], freed + " deleted");
    // Its count is intact: the listener that would have released it was deleted before it was
    // notified.
    BaseElement* survivor = firstRan ? first : second;
    log.clear();
    survivor->release();
    // Detached and deleted, which shows that the survivor was still registered.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ScreenSizeMgrTest, ListenerThatFreesItsOwnElementDuringLayout)
{
    std::vector<std::string> log;
    BaseElement* doomed = retained(BaseElement::create());
    BaseElement* bystander = retained(BaseElement::create());
    ZAutoreleasePool::drain();
    ScreenSizeMgr::attachElement(doomed, BaseElement::TOP, 0);
    RecordingListener* listener = new RecordingListener("doomed", &log);
    ScreenSizeMgr::addListener(doomed, listener);
    ScreenSizeMgr::addListener(bystander, new RecordingListener("bystander", &log));
    log.clear();
    // Set after registration, otherwise the notification made by addListener would already free
    // the element.
    listener->victim = doomed;

    // the registration being walked goes away inside its own call
    ScreenSizeMgr::setDrawableSize(1280, 1920);
    // Three lines for the doomed element and one for the bystander, in either order. The bystander
    // must be neither skipped nor told twice when the entry beside it disappears.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bystander changed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed deleted"), 1);
    log.clear();
    // A second layout shows that nothing of the freed element is left to visit.
    ScreenSizeMgr::setDrawableSize(640, 960);
    EXPECT_EQ(log, (std::vector<std::string>{"bystander changed"}));
    bystander->release();
}

TEST_F(ScreenSizeMgrTest, ListenerThatFreesAnElementWhenRegistered)
{
    std::vector<std::string> log;
    BaseElement* owner = retained(BaseElement::create());
    BaseElement* doomed = retained(BaseElement::create());
    ZAutoreleasePool::drain();
    ScreenSizeMgr::attachElement(doomed, BaseElement::LEFT, 0);
    ScreenSizeMgr::addListener(doomed, new RecordingListener("doomed", &log));
    RecordingListener* listener = new RecordingListener("owner", &log);
    // Set before registration on purpose, so the element is freed from inside addListener itself.
    listener->victim = doomed;
    // the registration call frees an attached element: no deadlock, no stale entry
    ScreenSizeMgr::addListener(owner, listener);
    EXPECT_EQ(log,
              (std::vector<std::string>{"doomed changed", "owner changed", "doomed detached", "doomed deleted"}));
    // Walks the attachments once more; an entry left for the freed element would be visited here.
    ScreenSizeMgr::setDrawableSize(1280, 1920);
    EXPECT_EQ(log.back(), "owner changed");
    owner->release();
}

} // namespace
