/*
 * Builds the store's sponsor banner from the store art and the campaign's picture, and reports on
 * the event bus what happens to it. The factory returns null when the store images are missing;
 * init repeats that check for itself. Init loads the art, fits the picture into its slot, wraps
 * the art in a button and posts the impression. A click then runs pressed, which opens the link
 * and posts the press.
 */
#include "game/banners/views/SponsorshipStoreBanner.h"

#include "game/banners/Sponsorship.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/banners/SponsorshipManager.h"
#include "game/banners/views/SponsorPicture.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Texture2D.h"

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int32_t kBannerButtonQuad = 101;

/// The banner's picture fitted into the art's "_banner" part; whether it came.
bool dressBanner(BaseElement* slot)
{
    Image* picture = createSponsorPicture("store_banner.png");
    if (!picture)
        return false;
    // Each axis has its own factor, so the picture fills the slot but may be stretched: 200 by 100
    // in a slot of 300 by 50 is scaled by 1.5 and 0.5.
    picture->setScale(slot->width / picture->width, slot->height / picture->height);
    slot->addChild(picture);
    return true;
}

} // namespace

SponsorshipStoreBanner* SponsorshipStoreBanner::createIfAvailable()
{
    if (!SponsorshipManager::instance()->storeImagesExist())
        return nullptr;
    auto* banner = new SponsorshipStoreBanner();
    banner->autorelease();
    return banner->init();
}

SponsorshipStoreBanner* SponsorshipStoreBanner::init()
{
    if (!BaseElement::initWithQuadSize(ResourceId {IMG_STORE_F2P, kBannerButtonQuad}))
        return nullptr;
    setAnchorAndParentAnchor(CENTER);
    FlashAnimation* art = SponsorshipManager::instance()->storeImagesExist()
        ? createAnimationParts(FL_STORE_F2P, {75, 76, 77})
        : nullptr;
    BaseElement* slot = art ? art->getChildWithName(ZString::createWithCString("_banner")) : nullptr;
    const bool shown = slot && dressBanner(slot);
    if (!shown) {
        // Without the art, its slot or the picture, the banner is still returned, but empty and
        // disabled: it gets no button and posts no impression.
        setSize(0.0f, 0.0f);
        setEnabled(false);
        return this;
    }
    art->setSizeToChildrenBounds();
    y += slot->y;
    AnimatedButtonEx* button = AnimatedButtonEx::create(art, nullptr, 76, 77, -1);
    art->playTimeline(75);
    button->setAnchorAndParentAnchor(TOP | HCENTER);
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([this](Button*) { pressed(); }));
    addChild(button);
    if (const Sponsorship* campaign = SponsorshipManager::instance()->currentRecord())
        NX3::getEventBus()->post(Events::Sponsorship::Shown {kStorePlace, campaign->id});
    return this;
}

void SponsorshipStoreBanner::pressed()
{
    playTapSound();
    if (const std::optional<std::string> link = SponsorshipManager::instance()->sponsorUrl())
        ZNative::openExternalLink(ZString::createWithStdString(*link));
    // The press is posted even when there was no link to open; it needs just a current campaign.
    if (const Sponsorship* campaign = SponsorshipManager::instance()->currentRecord())
        NX3::getEventBus()->post(Events::Sponsorship::Pressed {kStorePlace, campaign->id});
}
