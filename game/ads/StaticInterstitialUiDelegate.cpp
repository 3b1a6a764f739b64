/*
 * Makes the interstitial element on the first `show`, keeps one reference to it and adds it under
 * the innermost active view. Callbacks set before that wait in the delegate and are copied to the
 * element when it is made; later ones go straight to the element.
 */
#include "game/ads/StaticInterstitialUiDelegate.h"

#include "game/ads/StaticInterstitialElement.h"
#include "nxkit/app/Application.h"
#include "nxkit/ui/View.h"

namespace mok2::bms {

StaticInterstitialUiDelegate::StaticInterstitialUiDelegate(std::shared_ptr<NX3::Bms::BannerData> banner)
    : banner(std::move(banner))
{
}

StaticInterstitialUiDelegate::~StaticInterstitialUiDelegate()
{
    // an element still on screen stays, held by its parent, until it closes
    if (element)
        element->release();
}

void StaticInterstitialUiDelegate::show()
{
    if (!element) {
        element = StaticInterstitialElement::create()->init(banner);
        // This reference belongs to the delegate, so the pointer stays good after the element
        // leaves its parent; the destructor gives it back.
        element->retain();
        element->onClosed = onClosed;
        element->onPressed = onPressed;
    }
    // Checked on every call, so an element without a picture is not added and a repeated `show`
    // reports the failure again.
    if (!element->hasBackground()) {
        if (onFailed)
            onFailed();
        return;
    }
    NX::Application* application = NX::Application::instance();
    View* screen = application ? application->getRootController() : nullptr;
    if (!screen)
        return;
    // Walks down until a view has no active child.
    while (View* child = screen->getActiveChildView())
        screen = child;
    screen->addChildAtEnd(element);
}

void StaticInterstitialUiDelegate::setOnClosed(std::function<void()> callback)
{
    if (element)
        element->onClosed = std::move(callback);
    else
        onClosed = std::move(callback);
}

void StaticInterstitialUiDelegate::setOnPressed(std::function<void()> callback)
{
    if (element)
        element->onPressed = std::move(callback);
    else
        onPressed = std::move(callback);
}

std::unique_ptr<NX3::Bms::IStaticInterstitialUiDelegate> StaticInterstitialUiDelegateFactory::createDelegate(
    const std::shared_ptr<NX3::Bms::BannerData>& banner)
{
    return std::make_unique<StaticInterstitialUiDelegate>(banner);
}

} // namespace mok2::bms
