/*
 * Lays out the hint offers in one shared frame, pays the hints and reports a result to the caller.
 * `createForKind` picks the subclass, `init` builds the pieces from the texts it returns, and the
 * buttons lead to its press handlers. These set `result` before hiding, because the popup's own
 * delegate passes it to `resultCallback` on dismissal. An offer that needs a video pays only once
 * the video was shown; if it fails, a second popup takes over the callback.
 */
#include "game/level/ExtraHintsPopup.h"

#include "game/shell/EconomyEvents.h"
#include "game/shell/PurchaseHelper.h"
#include "nxad/AdsEvents.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "nxad/InterstitialLauncher.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"

#include <memory>
#include <utility>

namespace {

constexpr int32_t kFreeHintsReason = 13;
constexpr int8_t kTopCentre = BaseElement::TOP | BaseElement::HCENTER;

/// Top-centred in the popup where the art puts the quad against the frame's top marker.
void placeByQuad(BaseElement* element, ResourceId quad)
{
    // Quad offsets share one coordinate space, so differences between them give the layout.
    // Horizontally the centres are compared, vertically the top edges: with the marker at (100,
    // 100) and 400 wide, a quad at (250, 180) and 100 wide lands at (0, 80).
    const Vector top = Image::getQuadOffset(IMG_POPUP_M_popup_back_top_hint);
    const Vector topSize = Image::getQuadSize(IMG_POPUP_M_popup_back_top_hint);
    const Vector offset = Image::getQuadOffset(quad);
    const Vector size = Image::getQuadSize(quad);
    element->setAnchors(kTopCentre, kTopCentre);
    element->setPosition(offset.x + size.x * 0.5f - (top.x + topSize.x * 0.5f), offset.y - top.y);
}

RichText* label(ZString* text, ResourceId box)
{
    // The scale range lets long text shrink to a tenth to fit the box, but not grow past its
    // normal size.
    RichText* built = TextLabelBuilder(text).setMaxSize(Image::getQuadSize(box)).setScaleRange(0.1f, 1.0f).build();
    built->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return built;
}

/// A button the size of its face quad with a centred label, placed by the quad.
BaseElement* buttonWith(ResourceId up, ResourceId down, ZString* caption, ResourceId captionBox,
                        std::function<void()> onClick)
{
    BaseElement* holder = BaseElement::createWithQuadSize(up);
    placeByQuad(holder, up);
    Button* button = Button::createWithElements(Image::createWithQuad(up), Image::createWithQuad(down), -1);
    button->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // `onClick` is captured by value, since the press comes long after this function's parameter
    // is gone.
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([onClick](Button*) { onClick(); }));
    holder->addChild(button);
    RichText* text = label(caption, captionBox);
    Image::setElementPositionWithRelativeQuadOffset(text, up, captionBox);
    // The offset just set is measured between top left corners, so the centred anchors from
    // `label` have to be replaced.
    text->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    holder->addChild(text);
    return holder;
}

void post(const Events::Game::ExtraHintsPopupPressed& event)
{
    NX3::getEventBus()->post(event);
}

} // namespace

void ExtraHintsPopup::ExtraHintsPopupDelegate::popupDismissed(Popup* hidden)
{
    // Dismissals of other popups are ignored. This is where the caller learns the result, so
    // `result` must hold its final value by then.
    if (hidden == popup && popup->resultCallback)
        popup->resultCallback(popup->result);
}

void ExtraHintsPopup::ExtraHintsPopupDelegate::popupCloseButtonPressed(Popup*)
{
    // Press events carry 0 for the close button, 1 for a hint taken without a video and 2 when a
    // video is about to show.
    post({0});
}

ExtraHintsPopup::ExtraHintsPopup()
    : popupDelegate(new ExtraHintsPopupDelegate(this))
{
}

void ExtraHintsPopup::dealloc()
{
    // The launcher's callbacks capture this popup, so they are cut off before anything is torn
    // down. `delegate` is cleared before its object is deleted, so that the base class's `dealloc`
    // finds no dangling pointer.
    adHandle.unsubscribe();
    delegate = nullptr;
    delete popupDelegate;
    popupDelegate = nullptr;
    Mok2Popup::dealloc();
}

ExtraHintsPopup* ExtraHintsPopup::createForKind(int32_t kind)
{
    ExtraHintsPopup* popup = nullptr;
    if (kind == 1)
        popup = new FreeHintsPopup();
    else if (kind == 2)
        popup = new DoubleHintsPopup();
    else if (kind == 3)
        popup = new HintsForAdPopup();
    // A kind other than 1, 2 or 3 yields null, which `showForKind` passes on without posting its
    // event.
    if (!popup)
        return nullptr;
    // Autoreleased before `init`, so a popup whose `init` returns null is still released.
    popup->autorelease();
    return popup->init();
}

ExtraHintsPopup* ExtraHintsPopup::showForKind(int32_t kind)
{
    ExtraHintsPopup* popup = createForKind(kind);
    if (!popup)
        return nullptr;
    popup->show();
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    return popup;
}

ExtraHintsPopup* ExtraHintsPopup::init()
{
    // The second caption decides both the bottom piece of the frame and, further down, whether the
    // second button is built.
    ZString* second = secondButtonText();
    const ResourceId bottom = second ? IMG_POPUP_M_popup_back_bottom_hint : IMG_POPUP_M_popup_back_bottom_hint_2;
    // Measured from the top of the upper piece to the lower edge of the bottom one: tops at 100
    // and 700 with a bottom piece 60 high give 660.
    const float height = Image::getQuadOffset(bottom).y - Image::getQuadOffset(IMG_POPUP_M_popup_back_top_hint).y +
                         Image::getQuadSize(bottom).y;
    if (!initWithDefaultFrame(true, height))
        return nullptr;
    addDimBackground(this);
    backKeyMode = BACK_KEY_CLOSES;
    if (hasCloseButton())
        addChild(createPopupCloseButton(kCloseButtonId, this));

    Image* picture = Image::createWithQuad(IMG_POPUP_picture_hint);
    placeByQuad(picture, IMG_POPUP_picture_hint);
    addChild(picture);
    // Heading, body and main button are each left out when their text is null.
    if (ZString* heading = title()) {
        RichText* text = label(heading, IMG_POPUP_M_hint_1_header);
        placeByQuad(text, IMG_POPUP_M_hint_1_header);
        addChild(text);
    }
    if (ZString* body = text()) {
        // The box has the quad's full size, so a short body stays centred in its area instead of
        // being pinned to the top as the heading is.
        BaseElement* box = BaseElement::createWithQuadSize(IMG_POPUP_M_hint_1_txt);
        placeByQuad(box, IMG_POPUP_M_hint_1_txt);
        box->addChild(label(body, IMG_POPUP_M_hint_1_txt));
        addChild(box);
    }
    if (ZString* caption = mainButtonText()) {
        BaseElement* main = buttonWith(IMG_POPUP_giant_button_idle, IMG_POPUP_giant_button_press, caption,
                                       IMG_POPUP_M_green_button_txt, [this] { onMainButtonPressed(); });
        Image* icon = Image::createWithQuad(IMG_POPUP_hint_button_icon);
        Image::setElementPositionWithRelativeQuadOffset(icon, IMG_POPUP_giant_button_idle, IMG_POPUP_hint_button_icon);
        main->addChild(icon);
        addChild(main);
    }
    if (second) {
        addChild(buttonWith(IMG_POPUP_bundle_button, IMG_POPUP_bundle_button, second, IMG_POPUP_M_bundle_button_txt,
                            [this] { onSecondButtonPressed(); }));
    }
    delegate = popupDelegate;
    return this;
}

// Adds to the balance and announces the gain; setting `result` and hiding are left to the caller.
// `source` is 0 for a hint given without a video, 1 after a video and 2 from the interrupted
// double offer.
void ExtraHintsPopup::grantHints(int32_t count, int32_t source)
{
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), count, kFreeHintsReason, false);
    NX3::getEventBus()->post(Events::Game::ExtraHintsHintGained{source, count});
}

void ExtraHintsPopup::watchVideo(int32_t count)
{
    nxad::InterstitialSystem* system = videoSystem ? videoSystem() : nullptr;
    // No video system and one that is not ready are handled like a video that fails later.
    if (!system || !system->isReady()) {
        showErrorPopup();
        return;
    }
    // a rewarded video from the level for a hint
    Events::AdsContext context;
    context.type = 2;
    context.location = 5;
    context.reason = 3;
    context.rewarded = true;
    nxad::InterstitialLauncher launcher(system);
    launcher.setOnWillBeShown([](const nxad::events::WillBeShown&) { post({2}); })
        // hints are paid once the video was on screen, watched to its end or not
        .setOnShown([this, count](const nxad::events::Shown&) {
            grantHints(count, 1);
            result = 1;
            hide();
        })
        .setOnFailed([this](const nxad::events::Failed&) { showErrorPopup(); })
        .setPayload(NX3::Any(context));
    // Kept so that `dealloc` can unsubscribe; the popup stays open until one of the callbacks
    // hides it.
    adHandle = launcher.show();
}

void ExtraHintsPopup::showErrorPopup()
{
    // Hiding triggers `resultCallback`, so the caller's callback is saved and replaced first. The
    // replacement opens the notice and hands the saved callback to it, so the caller hears the
    // outcome of the notice and not of this popup.
    std::function<void(Result)> owner = resultCallback;
    resultCallback = [this, owner](Result) {
        ExtraHintsPopup* notice = createInterruptedPopup();
        if (!notice)
            return;
        // `createInterruptedPopup` returns a bare new object; autorelease and `init` are done
        // here, as `createForKind` does for the offers.
        notice->autorelease();
        notice->init();
        notice->setResultCallback(owner);
        notice->show();
    };
    hide();
}

ZString* FreeHintsPopup::title()
{
    return menuString(594);
}

ZString* FreeHintsPopup::text()
{
    return menuString(585);
}

ZString* FreeHintsPopup::mainButtonText()
{
    return menuString(595);
}

void FreeHintsPopup::onMainButtonPressed()
{
    grantHints(1, 0);
    // Set before `hide`, as the dismissal reads it.
    result = 1;
    post({1});
    hide();
}

ZString* DoubleHintsPopup::title()
{
    return menuString(596);
}

ZString* DoubleHintsPopup::text()
{
    return menuString(586);
}

ZString* DoubleHintsPopup::mainButtonText()
{
    return menuString(587);
}

ZString* DoubleHintsPopup::secondButtonText()
{
    return menuString(588);
}

void DoubleHintsPopup::onMainButtonPressed()
{
    // Two hints for the video, against one from the second button without it; `result` is left
    // alone until the video has been shown.
    watchVideo(2);
}

void DoubleHintsPopup::onSecondButtonPressed()
{
    result = 1;
    post({1});
    grantHints(1, 0);
    hide();
}

ExtraHintsPopup* DoubleHintsPopup::createInterruptedPopup()
{
    return new DoubleHintsInterruptedPopup();
}

ZString* HintsForAdPopup::title()
{
    return menuString(594);
}

ZString* HintsForAdPopup::text()
{
    return menuString(589);
}

ZString* HintsForAdPopup::mainButtonText()
{
    return menuString(587);
}

void HintsForAdPopup::onMainButtonPressed()
{
    // Pays a single hint, and again only after the video was shown.
    watchVideo(1);
}

ExtraHintsPopup* HintsForAdPopup::createInterruptedPopup()
{
    return new HintsForAdInterruptedPopup();
}

ZString* HintsForAdInterruptedPopup::title()
{
    return menuString(598);
}

ZString* HintsForAdInterruptedPopup::text()
{
    return menuString(591);
}

ZString* HintsForAdInterruptedPopup::mainButtonText()
{
    return menuString(597);
}

void HintsForAdInterruptedPopup::onMainButtonPressed()
{
    // No hint is granted here; the caller gets 2, where the paying paths report 1.
    result = 2;
    hide();
}

ZString* DoubleHintsInterruptedPopup::title()
{
    return menuString(598);
}

ZString* DoubleHintsInterruptedPopup::text()
{
    return menuString(590);
}

ZString* DoubleHintsInterruptedPopup::mainButtonText()
{
    return menuString(602);
}

void DoubleHintsInterruptedPopup::onMainButtonPressed()
{
    // The failed video costs the player one of the two hints: one is still paid, under its own
    // source 2, and the result is 1 as after a normal grant.
    grantHints(1, 2);
    result = 1;
    hide();
}
