/*
 * Connects a promo banner with the pause screen: the screen creates, queries and opens the banner
 * through this host, and the banner's own callbacks come back as screen events or go to the link
 * handler. Until createBanner has succeeded, the other banner calls have no effect.
 */
#include "game/level/PauseBannerHost.h"

#include "game/banners/BaseBanner.h"
#include "game/level/hud/PauseScreen.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr int32_t kPausePlacement = 1;

} // namespace

bool PauseBannerHost::acceptsBanner(const BaseBanner* banner, bool powerUpIntroLevel)
{
    if (!powerUpIntroLevel || !banner || !banner->url)
        return true;
    // With position 0, rfind matches only at the start of the link, so "lk:hints2" is refused too,
    // while the same text further in is accepted.
    return banner->url->getUtf8String().rfind("lk:hints", 0) != 0;
}

BaseElement* PauseBannerHost::createBanner()
{
    auto* made = new PromoBanner();
    made->autorelease();
    if (!made->initWith(kPausePlacement, filter))
        return nullptr;
    made->delegate = this;
    banner = made;
    return made;
}

bool PauseBannerHost::isBannerShowing()
{
    return banner && !banner->isRolledUp();
}

void PauseBannerHost::refreshBanner(bool instant)
{
    if (banner)
        banner->rotateBanner(!instant);
}

void PauseBannerHost::openBanner()
{
    if (banner)
        banner->rollDown(false);
}

void PauseBannerHost::onPromoBannerLink(ZString* link)
{
    if (link && onLink)
        onLink(link->getUtf8String());
}

void PauseBannerHost::onPromoBannerRolledDown(bool)
{
    if (pauseScreen)
        pauseScreen->onBannerOpened();
}

void PauseBannerHost::onPromoBannerRolledUp()
{
    if (pauseScreen)
        pauseScreen->onBannerClosed();
}
