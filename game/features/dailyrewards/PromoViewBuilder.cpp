/*
 * Builds the gift screen from pictures in a sponsor's pack archive, placed into the slots of the
 * sponsor animations. Required pictures go through requiredImage(), whose first miss sets
 * fellBack; slots built later take the built-in art, while those already built keep the sponsor's.
 * The outcome therefore depends on the order of calls, since each method goes by the flag as it
 * stands when it runs. Day characters are optional and bypass the flag.
 */
#include "game/features/dailyrewards/PromoViewBuilder.h"

#include "game/banners/DailyBannerSystem.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/features/dailyrewards/DSFSupport.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceInfo.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TexturePixelFormat.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZippedTexture2D.h"

namespace {

const char kPromoGiftTag[] = "DailyGift";
/// The sponsor's banner is drawn this much larger than its picture.
constexpr float kPromoBannerScale = 1.15f;
/// Events::Sponsorship's place of the daily gift's banner.
constexpr int32_t kPromoBannerPlace = 0;

BaseElement* promoChild(BaseElement* element, const char* name)
{
    return element->getChildWithName(ZString::createWithUtf8(name));
}

/// The character's breathing: it stretches up from its feet and settles, again and again.
Timeline* promoCharacterTimeline()
{
    // Only the height changes, through 1.0, 1.09, 1.01 and back to 1.0 in steps of 0.2 s. The
    // first and last keys are equal, so the replay starts over without a jump.
    Timeline* breathing = Timeline::createWithMaxKeyFrames(4);
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.2f));
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, 1.09f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.2f));
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, 1.01f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.2f));
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.2f));
    breathing->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    return breathing;
}

/// A part of the sponsor's main animation, anchored at the top centre of the screen and playing its clip.
FlashAnimation* promoPart(int32_t clip)
{
    FlashAnimation* part = createAnimationParts(FL_DAILY_SPIN_CUSTOMIZABLE, {clip});
    // An empty animation replaces one that could not be created, so callers can use the result
    // without a null check.
    return part ? part : FlashAnimation::create();
}

} // namespace

PromoViewBuilder::PromoViewBuilder(int32_t newCampaignId, int32_t newPackId, std::string newLink)
    : DefaultViewBuilder(true), campaignId(newCampaignId), packId(newPackId), link(std::move(newLink)),
      packPath(bannerPackName(newPackId))
{
}

PromoViewBuilder::~PromoViewBuilder()
{
    // Balances the retain() in createDayCell(); null when no selected picture was ever read.
    if (selectedTexture)
        selectedTexture->release();
}

std::string PromoViewBuilder::bannerPackName(int32_t pack)
{
    return DailyBannerSystem::packPath(pack);
}

Image* PromoViewBuilder::packImage(const std::string& name) const
{
    auto* texture = new ZippedTexture2D();
    if (!texture->initWithZipEntry(ZString::createWithStdString(packPath), ZString::createWithStdString(name), true,
                                   PIXEL_FORMAT_RGBA8888)) {
        NX3::log(NX3::LogLevel::Info, kPromoGiftTag, "Pack %1 has no %2", packId, name);
        return nullptr;
    }
    NX::Application* application = NX::Application::instance();
    // The texture takes the scale that the resource manager gives for a default ResourceInfo. With
    // no application or resource manager it keeps the scale it was loaded with.
    if (ResourceMgr* resources = application ? application->getResourceMgr() : nullptr) {
        const ResourceInfo current;
        texture->setScale(resources->getScaleX(current), resources->getScaleY(current));
    }
    Image* image = Image::createWithTexture(texture);
    // Gives up the reference from new; the image keeps the texture alive from here on.
    texture->release();
    return image;
}

Image* PromoViewBuilder::requiredImage(const std::string& name)
{
    // After one miss the archive is not read again for required pictures, so a later slot cannot
    // switch back to the sponsor's art.
    if (fellBack)
        return nullptr;
    Image* image = packImage(name);
    if (!image)
        fellBack = true;
    return image;
}

BaseElement* PromoViewBuilder::createDayCharacter(int32_t day)
{
    // Read with packImage(), not requiredImage(), so a pack without characters keeps the rest of
    // its art. File numbers start at 1: day 0 reads char_1.png.
    Image* character = packImage("char_" + std::to_string(day + 1) + ".png");
    if (!character)
        return nullptr;
    // Moves the centre of scaling from the middle to the bottom edge, so the stretch grows
    // upwards. For a height of 200 the offset is 100.
    character->rotationCenterY = character->height / 2;
    character->addTimeline(promoCharacterTimeline());
    return character;
}

void PromoViewBuilder::addBackground(BaseElement* container)
{
    Image* background = requiredImage("background.jpg");
    // The base method builds the whole layer, so nothing of the sponsor's is mixed into it.
    if (!background) {
        DefaultViewBuilder::addBackground(container);
        return;
    }
    background->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    ScreenSizeMgr::attachElement(background, BaseElement::CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
    container->addChild(background);
}

void PromoViewBuilder::addHead(BaseElement* container)
{
    // Read before the sponsor's head animation is created, so a miss hands over to the built-in
    // head with nothing half built.
    Image* picture = requiredImage("head.png");
    if (!picture) {
        DefaultViewBuilder::addHead(container);
        return;
    }
    FlashAnimation* head = promoPart(0);
    head->setAnchors(BaseElement::HCENTER | BaseElement::TOP, BaseElement::HCENTER | BaseElement::TOP);
    ScreenSizeMgr::attachElement(head, BaseElement::HCENTER | BaseElement::TOP, ScreenSizeMgr::ANCHOR_SCREEN);
    if (BaseElement* slot = promoChild(head, "_head")) {
        picture->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        slot->addChild(picture);
    }
    container->addChild(head);
    head->playTimeline(0);
}

void PromoViewBuilder::applyBanner(BaseElement* container)
{
    Image* picture = requiredImage("banner.png");
    // There is no built-in banner to show instead, so the slot stays empty; the miss still turns
    // the slots built afterwards to the built-in art.
    if (!picture)
        return;
    FlashAnimation* banner = promoPart(5);
    // The position is measured from the container's top left corner and names the banner's centre,
    // which lands on the marker's screen point.
    banner->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    const Vector at = DSFSupport::screenPoint(IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_banner, screen);
    banner->setPosition(at.x, at.y);
    picture->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    picture->setScale(kPromoBannerScale);
    picture->setFlag(BaseElement::FLAG_TOUCHABLE | BaseElement::FLAG_TOUCH_HANDLERS, true);
    // The handler captures copies instead of this, so it keeps working if the banner outlives the
    // builder.
    const int32_t campaign = campaignId;
    const std::string bannerLink = link;
    picture->addTouchHandler(BaseElement::TOUCH_DOWN, [campaign, bannerLink](const NX::Touch&) {
        // An empty link opens nothing, but the press is still posted with its campaign, and the
        // touch counts as handled either way.
        if (!bannerLink.empty())
            ZNative::openExternalLink(ZString::createWithStdString(bannerLink));
        NX3::getEventBus()->post(Events::Sponsorship::Pressed {kPromoBannerPlace, campaign});
        return true;
    });
    // If the animation has no such slot, the picture hangs directly on the banner.
    BaseElement* slot = promoChild(banner, "_banner");
    (slot ? slot : banner)->addChild(picture);
    // The picture's parents are made touchable too, so that a touch can reach it through them.
    if (slot)
        slot->setFlag(BaseElement::FLAG_TOUCHABLE, true);
    banner->setFlag(BaseElement::FLAG_TOUCHABLE, true);
    container->addChild(banner);
    banner->playTimeline(5);
}

ResourceId PromoViewBuilder::claimButtonQuad()
{
    // The answer can change between calls: the sponsor's marker before a miss, the built-in quad
    // after it.
    return fellBack ? DefaultViewBuilder::claimButtonQuad() : IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_button;
}

DSFSupport* PromoViewBuilder::createDayCell(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                            std::function<void(bool)> onAppeared, std::function<void()> onTaken,
                                            BaseElement* character)
{
    Image* dayImage = requiredImage("day_" + std::to_string(index + 1) + ".png");
    // The selected picture is read once, by the first cell that has its own day picture, and its
    // texture is shared by the later cells. The extra reference keeps it alive after the temporary
    // image is gone.
    if (dayImage && !selectedTexture) {
        if (Image* selected = requiredImage("day_selected.png")) {
            selectedTexture = selected->texture;
            selectedTexture->retain();
        }
    }
    // Checked after both reads, because either may just have failed. With cells made in order and
    // day_3.png missing, indexes 0 and 1 are sponsor cells and 2 to 4 are built-in ones without a
    // character. Past this check both dayImage and selectedTexture are set.
    if (fellBack)
        return DefaultViewBuilder::createDayCell(index, currentDay, reward, std::move(onAppeared), std::move(onTaken),
                                                 nullptr);
    return DSFSupportCustomizable::create(index, currentDay, reward, std::move(onAppeared), std::move(onTaken),
                                          dayImage, Image::createWithTexture(selectedTexture), character, screen);
}

int64_t PromoViewBuilder::giftResource()
{
    // Follows the same flag as the cells, so a gift requested after a miss comes from the built-in
    // resource.
    return fellBack ? DefaultViewBuilder::giftResource() : FL_DAILY_SPIN_CUSTOMIZABLE_DAYS;
}
