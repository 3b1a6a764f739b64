/*
 * Builds the rating question from the art's layout boxes and carries one answer through to the
 * State. A button press stores the result and runs its callback, then hide records the prompt and
 * closes; on yes the store page opens last. The closing flag makes this sequence run once, whether
 * it starts from a button or from a direct hide.
 */
#include "game/features/rateme/Popup.h"

#include "game/features/rateme/State.h"
#include "game/shell/BuildTable.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/CaptionButton.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/RateDialog.h"

namespace mok2::rateme {

namespace {

// Unset callbacks are skipped here, since invoking an empty std::function throws
// std::bad_function_call.
void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

constexpr int32_t kTitleString = 543;
constexpr int32_t kYesString = 544;
constexpr int32_t kNoString = 545;

/// An element of the layout box's size with the child centred in it.
BaseElement* centredIn(ResourceId box, BaseElement* child)
{
    const Vector size = Image::getQuadSize(box);
    BaseElement* area = BaseElement::create();
    area->setSize(size.x, size.y);
    child->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    area->addChild(child);
    return area;
}

/// This platform has no review prompt of its own: the store's review page instead.
void openReviewPage()
{
    const char* item = buildTable[BT_STORE_APP_ID];
    ZString* link = ZNative::getReviewLink(ZString::createWithUtf8(item ? item : ""));
    NX3::log(NX3::LogLevel::Info, "RateMe", "Opening the review page %1", link->getUtf8String());
    ZNative::openExternalLink(link);
}

} // namespace

Popup* Popup::create(int32_t pack, int32_t level)
{
    auto* popup = new Popup();
    popup->autorelease();
    popup->pack = pack;
    popup->level = level;
    popup->build();
    return popup;
}

void Popup::build()
{
    const ResourceId top = IMG_POPUP_M_popup_back_top_rate_me;
    // The frame's height runs from the top piece's upper edge to the bottom piece's lower edge in
    // the art's coordinates: edges at 100 and 700 give 600.
    const float topY = Image::getQuadOffset(top).y;
    const float height = Image::getQuadPoint(IMG_POPUP_M_popup_back_bottom_rate_me, BOTTOM).y - topY;
    initWithDefaultFrame(true, height);
    addDimBackground(this);
    // Positions are measured from the top piece's corner. If that piece is wider than the popup,
    // half the excess comes off x: a 700-wide piece on a 640-wide popup moves each element 30 to
    // the left, which keeps the art centred. The popup's width is read here, so the frame has to
    // be set up first.
    auto place = [this, top](BaseElement* element, ResourceId box) {
        element->setAnchors(LEFT | TOP, LEFT | TOP);
        const Vector at = Image::getRelativeQuadOffset(top, box);
        element->setPosition(at.x - (Image::getQuadSize(top).x - width) / 2.0f, at.y);
        addChild(element);
    };
    place(Image::createWithQuad(IMG_POPUP_pic_gubbo_rate_me), IMG_POPUP_pic_gubbo_rate_me);
    TextLabelBuilder title(ResourceId(STR_MENU, kTitleString));
    place(centredIn(IMG_POPUP_M_txt_popup_rate_me, title.setAlignment(HCENTER)
                                                        .setMaxSize(Image::getQuadSize(IMG_POPUP_M_txt_popup_rate_me))
                                                        .setColor(0.0f, 0.34117648f, 0.49803922f, 1.0f)
                                                        .build()),
          IMG_POPUP_M_txt_popup_rate_me);
    // A missing string becomes an empty caption, so the button is still built.
    ZString* yesCaption = TextResources::findString(ResourceId(STR_MENU, kYesString));
    Button* yes = createCaptionButton(yesCaption ? yesCaption : ZString::createWithUtf8(""), kYesButtonId, this);
    place(centredIn(IMG_POPUP_M_button_idle_rate_me, yes), IMG_POPUP_M_button_idle_rate_me);
    // Carries the close button's id, so onButtonPressed takes both for a no.
    Button* no = Button::createWithElements(Image::createWithQuad(IMG_POPUP_bundle_button),
                                            Image::createWithQuad(IMG_POPUP_bundle_button), kCloseButtonId);
    no->delegate = this;
    TextLabelBuilder caption(ResourceId(STR_MENU, kNoString));
    no->addChild(centredIn(IMG_POPUP_M_bundle_button_rate_me,
                           caption.setAlignment(HCENTER)
                               .setMaxSize(Image::getQuadSize(IMG_POPUP_M_txt_btn_no_rate_me))
                               .setColor(1.0f, 1.0f, 1.0f, 1.0f)
                               .build()));
    place(centredIn(IMG_POPUP_M_bundle_button_rate_me, no), IMG_POPUP_M_bundle_button_rate_me);
}

Popup* Popup::setOnAccept(std::function<void()> callback)
{
    onAccept = std::move(callback);
    return this;
}

Popup* Popup::setOnDecline(std::function<void()> callback)
{
    onDecline = std::move(callback);
    return this;
}

Popup* Popup::setOnClose(std::function<void()> callback)
{
    onClose = std::move(callback);
    return this;
}

Popup* Popup::setOnDestroy(std::function<void()> callback)
{
    onDestroy = std::move(callback);
    return this;
}

void Popup::onButtonPressed(int32_t buttonId)
{
    // Presses that arrive after hide has begun are dropped, so they can't change the recorded
    // answer or run a callback twice.
    if (closing)
        return;
    if (buttonId == kYesButtonId) {
        // Set before hide, which passes the result on to the State.
        result = State::Yes;
        call(onAccept);
        hide();
        // By now hide has recorded the answer, so the record is made before the link takes the
        // player out of the game.
        openReviewPage();
    } else if (buttonId == kCloseButtonId) {
        result = State::No;
        call(onDecline);
        hide();
    }
}

void Popup::hide()
{
    if (closing)
        return;
    // Set before anything else runs, so a nested call to hide returns at once.
    closing = true;
    // A popup made with create(-1, -1) ends up here and leaves the stored history alone. A hide
    // without any button press records result 2: it counts as shown but not as a yes.
    if (pack < 0 || level < 0) {
        NX3::log(NX3::LogLevel::Warning, "RateMe", "Level is undefined. Something is wrong if it's not debug menu.");
    } else if (const auto state = NX3::Services::instance()->get<State>()) {
        state->onPopupShown(result);
    }
    Mok2Popup::hide();
    call(onClose);
}

void Popup::dealloc()
{
    // The base dealloc comes last, so the callback still runs on an intact popup.
    call(onDestroy);
    Mok2Popup::dealloc();
}

} // namespace mok2::rateme
