/*
 * Supplies the pieces that the mission popups have in common: the frame's measurements and column,
 * the sponsor banner with its link and events, and localized text. The functions hold no state of
 * their own. A popup takes the ready sponsor, builds the banner with itself as delegate, and later
 * passes its stored link back when the banner is pressed. Positions and sizes come from quads of
 * the art, so the layout follows the atlas.
 */
#include "game/map/popups/MissionPopupParts.h"

#include "game/banners/SponsorshipEvents.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionSponsor.h"
#include "game/shell/BuildSwitches.h"
#include "game/widgets/TouchElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

namespace MissionPopupParts {

namespace {

template <typename E>
void postSponsorEvent(const E& event)
{
    // Without an event bus the event is dropped.
    if (auto bus = NX3::getEventBus())
        bus->post(event);
}

} // namespace

MissionSponsor* readySponsor()
{
    MissionBannerSystem* system = MissionBannerSystem::find();
    // Ads switched off and a missing system are treated like having no sponsor, so callers test
    // one pointer only.
    MissionSponsor* sponsor = system && areAdsEnabled() ? system->getSponsor() : nullptr;
    return sponsor && sponsor->isPackReady() ? sponsor : nullptr;
}

float contentWidth()
{
    return Image::getQuadSize(IMG_POPUP_popup_back_middle).x - 60.0f;
}

float contentTop()
{
    return Image::getRelativeQuadOffsetAligned(IMG_POPUP_popup_back_top, BaseElement::LEFT | BaseElement::TOP,
                                               IMG_POPUP_M_green_text_top, BaseElement::LEFT | BaseElement::TOP)
               .y
        - 30.0f;
}

VBox* createContent()
{
    VBox* content = VBox::alloc();
    content->initWithAlign(BaseElement::HCENTER, 10.0f, contentWidth());
    content->setAnchors(BaseElement::HCENTER | BaseElement::TOP, BaseElement::HCENTER | BaseElement::TOP);
    return content;
}

BaseElement* createSponsorBanner(MissionSponsor* sponsor, const char* picture, ButtonDelegate* popup)
{
    Texture2D* texture = sponsor->loadTexture(picture);
    if (!texture)
        return nullptr;
    Image* image = Image::createWithTexture(texture);
    TouchElement* banner = TouchElement::create();
    // The touch area takes the picture's size, so the whole banner reacts.
    banner->setSize(image->width, image->height);
    banner->setAnchors(BaseElement::HCENTER | BaseElement::TOP, BaseElement::HCENTER | BaseElement::TOP);
    image->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    banner->addChild(image);
    banner->buttonId = kSponsorBannerButton;
    banner->delegate = popup;
    return banner;
}

void openSponsorLink(const ZString* link, int32_t place, int32_t campaignId)
{
    // A null or empty link does nothing at all, so a pressed event is posted only for a link that
    // was handed on to be opened.
    if (!link || link->length() == 0)
        return;
    ZNative::openExternalLink(const_cast<ZString*>(link));
    postSponsorEvent(Events::Sponsorship::Pressed{place, campaignId});
}

void postSponsorShown(int32_t place, int32_t campaignId)
{
    postSponsorEvent(Events::Sponsorship::Shown{place, campaignId});
}

ZString* localized(int32_t index)
{
    // Callers pass the result straight to label builders, so a missing string becomes an empty one
    // and not null.
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}

BaseElement* createDescription(ZString* text)
{
    RichText* label = TextLabelBuilder(text)
                          .setAlignment(BaseElement::LEFT)
                          .setMaxSize(Image::getQuadSize(IMG_MAP_ASSETS_M_marker_text))
                          .setColor(0.0f, 89.0f / 255.0f, 165.0f / 255.0f, 1.0f)
                          .build();
    label->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // The label sits on the row at its marker's offset from the row's background.
    Image::setElementPositionWithRelativeQuadOffset(label, IMG_MAP_ASSETS_challenge_bg, IMG_MAP_ASSETS_M_marker_text);
    return label;
}

} // namespace MissionPopupParts
