/*
 * Makes an autoreleased, initialized banner element, but only while the sponsorship manager
 * reports an active sponsorship.
 */
#include "game/banners/SponsorshipStoreBanner.h"

#include "game/banners/SponsorshipManager.h"

SponsorshipStoreBanner* SponsorshipStoreBanner::create()
{
    if (!SponsorshipManager::instance()->isSponsorshipActive())
        return nullptr;
    auto* banner = new SponsorshipStoreBanner();
    banner->autorelease();
    banner->init();
    return banner;
}
