/*
 * Connects a loaded banner to its strip: the first `show` creates the panel and observes it, and
 * each `show` puts it on whichever screen is current. The panel's reports come back through the
 * observer methods, which pass them on to this object's own observers.
 */
#include "game/banners/RegularBannerUiDelegate.h"

#include "game/banners/RegularBannerPanel.h"
#include "nxkit/app/Application.h"
#include "nxkit/ui/View.h"

RegularBannerUiDelegate::~RegularBannerUiDelegate()
{
    if (!panel)
        return;
    panel->removeObserver(this);
    // the screen's reference would keep the strip on screen after its banner is gone
    detachPanel();
    panel->release();
}

void RegularBannerUiDelegate::show(bool immediately)
{
    if (!panel) {
        panel = RegularBannerPanel::alloc();
        panel->init();
        panel->addObserver(this);
    }
    // The panel may still hang on an earlier screen, so it leaves that one before the current
    // screen takes it. Without a current screen it stays detached.
    detachPanel();
    View* root = NX::Application::instance()->getRootController();
    View* screen = root ? root->getActiveChildView() : nullptr;
    if (!screen)
        return;
    panel->markedForRemoval = false;
    screen->addChild(panel);
    if (panel->isShown() || immediately)
        panel->showImmediate();
    else
        panel->show();
}

void RegularBannerUiDelegate::hide(bool immediately)
{
    if (!panel)
        return;
    if (immediately)
        detachPanel();
    else
        panel->hide();
}

// Leaves the panel's `shown` flag as it is, which lets the next `show` tell a panel that was
// visible from one that was hidden.
void RegularBannerUiDelegate::detachPanel()
{
    panel->stopActiveTimelines();
    if (panel->parent)
        panel->parent->removeChild(panel);
}

void RegularBannerUiDelegate::onCloseButtonPressed()
{
    notify([](nxad::BannerUiDelegateObserver* observer) { observer->onCloseButtonPressed(); });
}

void RegularBannerUiDelegate::onHidingFinished()
{
    // The panel stays on the screen during the fade and leaves it here, before observers hear that
    // hiding has finished.
    detachPanel();
    notify([](nxad::BannerUiDelegateObserver* observer) { observer->onHidingFinished(); });
}

void RegularBannerUiDelegate::onShowingFinished()
{
    notify([](nxad::BannerUiDelegateObserver* observer) { observer->onShowingFinished(); });
}

std::unique_ptr<nxad::BannerUiDelegate> RegularBannerUiDelegateFactory::create()
{
    return std::make_unique<RegularBannerUiDelegate>();
}
