/*
 * Builds the popup of a closed gate with and without a countdown and checks its layout, texts,
 * button ids and the watch button's dependence on ads and network, then follows a watched, skipped
 * or failed video through to the gate. Gates come from a small scripted element, so medals, price
 * and waiting time are set by the test. Time passes only through advance, which steps the timers
 * and then the element tree. Clock, ad readiness, video system and reachability are process-wide
 * hooks; they are put in place before a popup is used and replaced before the objects they point
 * to go away.
 */
#include "game/map/GatesNode.h"
#include "game/map/GatesPopup.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/TimerElement.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/PopupDelegate.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"
#include "tests/nxad/FakeAds.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Searches the collected buttons for the first with this id and returns null when there is none,
// so callers that go on to use the button rely on its being there.
Button* buttonWithId(BaseElement* popup, int32_t id)
{
    std::vector<Button*> buttons;
    collectElements(popup, buttons);
    auto found = std::find_if(buttons.begin(), buttons.end(), [id](Button* b) { return b->buttonId == id; });
    return found == buttons.end() ? nullptr : *found;
}

/// A label that begins with the text.
testing::AssertionResult hasLabel(BaseElement* popup, const std::string& text)
{
    const std::vector<std::string> all = labelTexts(popup);
    // Searching backwards from position 0 can match at the very start only: "45" accepts "45" and
    // "450" but not "145".
    if (std::any_of(all.begin(), all.end(), [&](const std::string& label) { return label.rfind(text, 0) == 0; }))
        return testing::AssertionSuccess();
    // The failure lists the labels that were found, so a changed text can be read straight from
    // the test log.
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const std::string& label : all)
        failure << "[" << label << "] ";
    return failure;
}

// A gate read from its map element, with the wait the test sets.
class ScriptedGate : public GatesNode {
public:
    // Writes one gates element, for instance with medals 7 and cost 45, and initialises the gate
    // from it. Calling it again gives the same object new numbers, which affects popups built
    // afterwards.
    void script(int32_t medals, int32_t price)
    {
        const std::string text = "<gates id=\"gates_1\" medals=\"" + std::to_string(medals) + "\" cost=\""
                                 + std::to_string(price) + "\"/>";
        auto* document = new XMLDocument();
        document->init();
        document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        // The root element belongs to the document, which is released on the next line, so the
        // gate has to take its attributes here.
        initWithXML(document->root);
        document->release();
    }
    // Replaces the wait derived from stored times with the test's own number of seconds; -1 stands
    // for a gate without a running countdown.
    int64_t getWaitTime() override { return remainingWait; }
    int64_t remainingWait = -1;
};

float markerY(ResourceId marker)
{
    return Image::getQuadOffset(marker).y;
}

class GatesPopupTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        // The popup's pictures and markers come from this resource, so nothing can be built or
        // measured before it is loaded.
        for (int64_t resource : {IMG_MENU_END_GAME_POPUP})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        // The lock is a single shared object; left locked by an earlier test it would reach into
        // this one.
        ButtonLock::instance().locked = false;
        // Fixes the answer of the network check, so the result does not hang on the machine the
        // test runs on.
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // Both lambdas capture the fixture and read its members at call time, so a test can change
        // the answer by assigning adReady. TearDown must replace them, because the fixture is gone
        // afterwards.
        TimerElement::clock = [this] { return wallClock; };
        GatesPopup::videoOfferAvailable = [this] { return adReady; };
        gate.script(7, 45);
        gate.remainingWait = 90;
    }

    void TearDown() override
    {
        GatesPopup::videoOfferAvailable = [] { return false; };
        TimerElement::clock = {};
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        BundleWidgetsTest::TearDown();
    }

    /// Frame time in steps of 1/60 s, the timers advanced as the root controller does.
    void advance(float seconds)
    {
        // The small margin keeps rounding from adding a frame: 1.0 s gives 60 steps and 0.1 s
        // gives 6. The wall clock stays where it is; only the step length tells the timers that
        // time has passed.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            TimerElement::updateAll(1.0f / 60.0f);
            root->update(1.0f / 60.0f);
        }
    }

    ScriptedGate gate;
    int64_t wallClock = 1'700'000'000;
    bool adReady = false;
};

TEST_F(GatesPopupTest, ButtonsCarryTheirIdsAndReportWithoutClosing)
{
    Mok2Popup* popup = GatesPopup::createPopup(&gate);
    RecordingPopupDelegate delegate;
    popup->delegate = &delegate;
    // Set before the popup is shown, so that the watch button is on offer when it is pressed
    // below.
    adReady = true;
    popup->showIn(root);
    advance(1.0f);
    for (int32_t id : {0, 1, 2})
        ASSERT_NE(buttonWithId(popup, id), nullptr) << id;
    for (int32_t id : {2, 1}) {
        // Calls the button's delegate directly, past touch handling. The recorded events therefore
        // show how the popup passes an id on to its own delegate, in the order of the presses.
        buttonWithId(popup, id)->delegate->onButtonPressed(id);
        advance(0.1f);
    }
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"button 2", "button 1"}));
    EXPECT_EQ(popup->parent, root) << "buy and watch leave the popup open";
}

TEST_F(GatesPopupTest, UntimedPopupIsShorterByTheTopMarkersDistance)
{
    Mok2Popup* untimed = GatesPopup::createPopup(&gate);
    Mok2Popup* timed = GatesPopup::createPopupWithTimer(&gate, [] {});
    // A zero step runs the timers without using up any of the 90 seconds, so the label still reads
    // 00:01:30.
    TimerElement::updateAll(0.0f);
    // Y grows downwards, so the higher timed edge has the smaller value. With markers at 100 and
    // 160 the shift is 60: the timed popup is 60 taller, and its buttons lie 60 further from its
    // top.
    const float shift = markerY(IMG_POPUP_M_popup_back_top_gate_2) - markerY(IMG_POPUP_M_popup_back_top_gate);
    ASSERT_GT(shift, 0.0f) << "the timed top edge lies above the untimed one";
    EXPECT_FLOAT_EQ(timed->height - untimed->height, shift);
    // every block keeps its distance to the bottom edge: the untimed ones move up with the top
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(buttonWithId(timed, id)->y - buttonWithId(untimed, id)->y, shift);
    }
    EXPECT_TRUE(hasLabel(untimed, "This gate is closed"));
    EXPECT_TRUE(hasLabel(timed, "This gate opens soon"));
    EXPECT_TRUE(hasLabel(timed, "00:01:30")) << "the countdown of the gate's 90 s";
    EXPECT_TRUE(hasLabel(untimed, "45")) << "the price tag";
}

TEST_F(GatesPopupTest, MedalsLinePrintsWhatIsMissingEvenBelowZero)
{
    struct Case {
        const char* name;
        int required;
        const char* text;
    };
    const Case cases[] = {{"missing", 7, "Win 7 more medals to pass"},
                          {"exactly met", 0, "Win 0 more medals to pass"},
                          {"more than needed", -3, "Win -3 more medals to pass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup takes the number when it is built, so the gate is scripted first and a new
        // popup made for each row. Nothing clamps the difference: with no medals owned, a
        // requirement of -3 is printed as it is.
        gate.script(c.required, 45);
        EXPECT_TRUE(hasLabel(GatesPopup::createPopup(&gate), c.text))
            << "the medal picture follows the number, and a fresh player has no medals";
    }
}

TEST_F(GatesPopupTest, WatchButtonFollowsAdReadinessOnceASecond)
{
    Mok2Popup* popup = GatesPopup::createPopup(&gate);
    popup->showIn(root);
    Button* watch = buttonWithId(popup, 1);
    EXPECT_FALSE(watch->visible) << "no ad ready";
    // Hiding is not enough: an invisible button that still took touches could start a video that
    // is not there.
    EXPECT_FALSE(watch->hasFlag(BaseElement::FLAG_TOUCHABLE));
    adReady = true;
    // a second of frames, give or take the rounding of their sum
    advance(1.02f);
    EXPECT_TRUE(watch->visible) << "within a second of the ad becoming ready";
    EXPECT_TRUE(watch->hasFlag(BaseElement::FLAG_TOUCHABLE));
    // The ad stays ready here, so the button can only vanish because of the connection.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    advance(1.0f);
    EXPECT_FALSE(watch->visible) << "without internet the ad does not count";
}

TEST_F(GatesPopupTest, NoCountdownEndsAtTheFirstWholeSecond)
{
    gate.remainingWait = -1;
    int ended = 0;
    Mok2Popup* popup = GatesPopup::createPopupWithTimer(&gate, [&ended] { ++ended; });
    popup->showIn(root);
    // Half a second is 30 frames, short of the first whole-second step. The 0.55 s that follow add
    // 33, and the 63 frames together pass it; the two further seconds show that the callback does
    // not come again.
    advance(0.5f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(hasLabel(popup, "00:00:00"));
    advance(0.55f);
    EXPECT_EQ(ended, 1) << "finished at its first whole-second step";
    advance(2.0f);
    EXPECT_EQ(ended, 1) << "once";
}

TEST_F(GatesPopupTest, WatchButtonAppearsOnScreen)
{
    // the 560-wide popup drawn at a tenth in the 64 × 64 area; probe the watch button's centre
    BaseElement* holder = BaseElement::createWithSize(kRenderSize, kRenderSize);
    // At a tenth the popup is 56 pixels wide and fits into the 64 pixel target.
    holder->setScale(0.1f);
    root->addChild(holder);
    Mok2Popup* popup = GatesPopup::createPopup(&gate);
    popup->showIn(holder);
    advance(1.0f);
    const float top = markerY(IMG_POPUP_M_popup_back_top_gate_2);
    // The button's middle measured from the popup's middle: its marker relative to the top edge,
    // plus half the button, minus half the popup. Multiplied by the scale it becomes a pixel
    // offset from the centre of the target.
    const float centre = markerY(IMG_POPUP_M_button_idle_green) - top +
                         Image::getQuadSize(IMG_POPUP_M_button_idle_green).y / 2.0f - popup->height / 2.0f;
    // Eight pixels to the left are 80 popup units, still on the button.
    const int x = kRenderSize / 2 - 8;
    const int y = kRenderSize / 2 + static_cast<int>(0.1f * centre);
    drawFrame();
    const Pixel hidden = readPixel(x, y);
    adReady = true;
    advance(1.0f);
    drawFrame();
    const Pixel shown = readPixel(x, y);
    // The same pixel is read twice with only the ad's readiness changed in between, so a
    // difference above the tolerance of 10 means that the button was drawn.
    EXPECT_FALSE(samePixel(hidden, shown, 10)) << "hidden " << hidden << ", shown " << shown;
}

} // namespace

namespace {

// The watch-video button (id 1): the gate opens only after a video watched to its end, and once; without a
// connection or after a failed video a message says so, and a video closed early only closes the popup. The video
// system is the test's own, answered by hand.
TEST_F(GatesPopupTest, TheVideoButtonOpensTheGateOnlyAfterAWatchedVideo)
{
    struct Case {
        const char* name;
        bool reachable;
        VideoEnd video;
        bool opened;
        bool message;
        bool popupClosed;
    };
    const Case cases[] = {
        {"no connection: a message over the popup, which stays", false, VideoEnd::NotAsked, false, true, false},
        {"a watched video opens the gate and closes the popup", true, VideoEnd::Watched, true, false, true},
        {"a video closed early: the gate stays shut, the popup closes", true, VideoEnd::Skipped, false, false, true},
        {"a failed video: a message, and the popup closes", true, VideoEnd::Failed, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
        // Ownership moves into the video system two lines down; the raw pointer stays usable
        // because that system lives until the end of this round. The same holds for the video
        // delivered below.
        ManualProvider<nxad::Interstitial>* provider = owned.get();
        nxad::InterstitialSystem videos(std::move(owned));
        GatesNode::videoSystem = [&videos] { return &videos; };
        // The request has to come first: the provider answers it with the delivered video.
        videos.preload();
        auto delivered = std::make_unique<FakeInterstitial>(journal, std::string("video"));
        FakeInterstitial* video = delivered.get();
        provider->deliver(std::move(delivered));
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        std::vector<std::string> opened;
        GatesNode::reportOpened = [&opened](const GatesNode::OpenedEvent& event) { opened.push_back(event.method); };
        ScriptedGate node;
        node.script(7, 45);
        // A gate's state outlives the node object, so each round starts by clearing what the last
        // one may have left.
        node.resetState();
        Mok2Popup* popup = GatesPopup::createPopup(&node);
        popup->delegate = &node;
        popup->showIn(root);
        advance(1.0f);
        // Counted once the popup is up, so a message shown later appears as one child more.
        const int32_t children = root->childrenCount();
        node.popupCustomButtonPressed(popup, GatesNode::WatchVideo);
        endVideo(video, c.video);
        // a second report of the same show pays nothing more
        endVideo(video, c.video);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{"ad"} : std::vector<std::string>{});
        EXPECT_EQ(root->childrenCount() > children, c.message);
        EXPECT_EQ(popup->touchLock, c.popupClosed) << "a closing popup takes no more touches";
        advance(1.0f);
        // The popup points to this round's node, so it has to leave the tree before the node is
        // destroyed.
        root->removeAllChildren();
        node.resetState();
        // Both hooks refer to locals of this round and would dangle in the next one.
        GatesNode::videoSystem = nullptr;
        GatesNode::reportOpened = nullptr;
    }
}

} // namespace
