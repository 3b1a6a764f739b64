#include "game/features/rateme/Popup.h"

#include "game/features/rateme/State.h"
#include "game/shell/BuildTable.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/CaptionButton.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/RateDialog.h"

namespace mok2::rateme {

namespace {

void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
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
    popup->initWithTitle("Enjoying the game?", "No");
    popup->autorelease();
    popup->pack = pack;
    popup->level = level;
    Button* yes = createCaptionButton(ZString::createWithUtf8("Yes"), kYesButtonId, popup);
    yes->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    yes->setPosition(0.0f, 10.0f);
    popup->addChild(yes);
    return popup;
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
    if (closing)
        return;
    if (buttonId == kYesButtonId) {
        result = State::Yes;
        call(onAccept);
        hide();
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
    closing = true;
    if (pack < 0 || level < 0) {
        NX3::log(NX3::LogLevel::Warning, "RateMe", "Level is undefined. Something is wrong if it's not debug menu.");
    } else if (const auto state = NX3::Services::instance()->get<State>()) {
        state->onPopupShown(result);
    }
    call(onClose);
    FeaturePopup::hide();
}

void Popup::dealloc()
{
    call(onDestroy);
    FeaturePopup::dealloc();
}

} // namespace mok2::rateme
