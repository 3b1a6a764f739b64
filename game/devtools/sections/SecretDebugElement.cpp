/*
 * Builds the developer overlay as one nested tree: the backdrop holds the scroller, the scroller
 * its content, and the content a full-size closing button with the column of controls over it. The
 * column is filled first because the content's height depends on it. The same two interstitial
 * systems feed both the panel's readiness bars and the launcher buttons, whose taps end in
 * `launch`.
 */
#include "game/devtools/sections/SecretDebugElement.h"

#include "game/ads/SharedAds.h"
#include "game/devtools/sections/AdNetworkDebugVisuals.h"
#include "game/devtools/sections/DebugMenuSections.h"
#include "game/widgets/CaptionButton.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

const RGBAColor kDebugElementShade{0.0f, 0.0f, 0.0f, 0.66f};

// A payload that holds no string is logged as empty text.
std::string payloadText(const NX3::Any& payload)
{
    const std::string* text = payload.get<std::string>();
    return text ? *text : std::string();
}

// Builds one handler for any event type with a `payload`. It keeps only the pointer to `format`,
// so pass string literals.
template <typename Event>
std::function<void(const Event&)> logLine(const char* format)
{
    return [format](const Event& event) { NX3::log(NX3::LogLevel::Debug, "", format, payloadText(event.payload)); };
}

/// Shows the system's ad with logged callbacks, or only starts a load when none is ready.
void launch(const std::shared_ptr<nxad::InterstitialSystem>& system)
{
    if (!system)
        return;
    // The first tap may only start the load; the ad shows on a tap made once the system is ready.
    if (!system->isReady()) {
        system->preload();
        return;
    }
    nxad::InterstitialLauncher launcher(system.get());
    launcher.setOnWillBeShown(logLine<nxad::events::WillBeShown>("WillBeShown: payload='%1'"))
        .setOnPressed(logLine<nxad::events::Pressed>("Pressed: payload='%1'"))
        .setOnShown(logLine<nxad::events::Shown>("Shown: payload='%1'"))
        .setOnFailed(logLine<nxad::events::Failed>("Failed: payload='%1'"))
        .setPayload(NX3::Any(std::string("debug")));
    // the launcher's callbacks end by themselves after Shown or Failed, also once the overlay is gone
    launcher.show().detach();
}

// Wraps the action to drop the button argument, so callers can pass a lambda without parameters.
void addCaptionButton(VBox* column, const char* caption, std::function<void()> action)
{
    Button* button = createCaptionButtonAlt(ZString::createWithUtf8(caption), -1, nullptr);
    button->addClickHandler(
        std::make_shared<std::function<void(Button*)>>([action = std::move(action)](Button*) { action(); }));
    column->addChild(button);
}

// Serves as the panel's label maker; because one is given, the panel has its "ALL" row and
// lettered cells.
BaseElement* debugLabel(const std::string& text)
{
    return TextLabelBuilder(text).setSingleLine().setScaleRange(0.4f, 0.8f).build();
}

} // namespace

SecretDebugElement* SecretDebugElement::create()
{
    auto* element = new SecretDebugElement();
    element->autorelease();
    return element->init();
}

SecretDebugElement* SecretDebugElement::initWithMode(Mode)
{
    // When the base fails to initialise, the caller gets the element without children, not null.
    if (!BaseElement::init())
        return this;
    // The full size, not the design size that the panel uses, so that the shade reaches the
    // screen's edges.
    const float screenWidth = ScreenSizeMgr::fullWidth;
    const float screenHeight = ScreenSizeMgr::fullHeight;

    RectangleElement* backdrop = RectangleElement::create();
    backdrop->filled = 1;
    backdrop->rectColor = kDebugElementShade;
    // Otherwise the backdrop's colour would be passed on to everything in the overlay, since the
    // whole tree hangs below it.
    backdrop->passColorToChildren = false;
    backdrop->setSize(screenWidth, screenHeight);
    backdrop->setAnchors(BaseElement::CENTER, BaseElement::CENTER);

    VBox* column = VBox::alloc();
    column->initWithAlign(BaseElement::HCENTER, 0.0f, screenWidth);
    column->setAnchors(BaseElement::CENTER, BaseElement::CENTER);

    const std::shared_ptr<nxad::InterstitialSystem> video = SharedAds::videoInterstitialSystem();
    const std::shared_ptr<nxad::InterstitialSystem> still = SharedAds::staticInterstitialSystem();
    column->addChild(createAdNetworkDebugVisuals(debugLabel, {{"Static", still}, {"Video", video}}));
    // ordered by the systems' identities, as the launcher buttons always were
    const std::map<std::shared_ptr<nxad::InterstitialSystem>, const char*> launchers{
        {video, "Show Video Interstitial"}, {still, "Show Static Interstitial"}};
    // The init-capture copies the shared pointer, so the button keeps its system alive.
    for (const auto& [system, caption] : launchers)
        addCaptionButton(column, caption, [system = system] { launch(system); });
    addCaptionButton(column, "Crash Application", [] { mok2::crashApplication(); });

    // Read only after the last button was added, as the height has to cover them all. On a screen
    // 1000 high, a column of 600 gives a content of 1000, so the closer still fills the screen; a
    // column of 1400 gives 1400, which scrolls.
    BaseElement* content = BaseElement::createWithSize(screenWidth, std::max(screenHeight, column->height));
    // the scroller hangs its content from its top-left corner; a centred content stood half off the screen
    content->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    Button* closer = Button::createWithElements(
        BaseElement::createWithSize(content->width, content->height), BaseElement::createWithSize(content->width, content->height), 0);
    closer->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Only sets a flag: the handler belongs to a button inside this element, so deleting the
    // element here would destroy the handler while it runs.
    closer->addClickHandler(std::make_shared<std::function<void(Button*)>>([this](Button*) { markedForRemoval = true; }));
    // The closer goes in before the column and so lies beneath it; in the other order it would
    // cover the controls and take their taps.
    content->addChild(closer);
    content->addChild(column);

    ScrollableContainer* scroller = ScrollableContainer::alloc();
    scroller->initWithViewSize(content, screenWidth, screenHeight);
    scroller->autorelease();
    scroller->setAnchors(BaseElement::CENTER, BaseElement::CENTER);

    addChild(backdrop);
    setSize(screenWidth, screenHeight);
    backdrop->addChild(scroller);
    return this;
}
