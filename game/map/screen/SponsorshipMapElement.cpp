/*
 * Builds the sponsor's picture into the map's Flash art and reports its presses and appearances as
 * bus events. initWithPos puts the texture into the art's named slot, wraps the art in a button
 * and lays a visibility probe of the same size over it. Both callbacks post through one helper
 * that looks up the running campaign at that moment, so the element stores no campaign id.
 */
#include "game/map/screen/SponsorshipMapElement.h"

#include "game/banners/Sponsorship.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/banners/SponsorshipManager.h"
#include "game/effects/AppearanceElement.h"
#include "game/map/GatesNode.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/Timeline.h"

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int32_t kHeroIdle = 5;
constexpr int32_t kHeroPressed = 6;
constexpr int32_t kHeroReleased = 7;

/// The running campaign's id; none without one.
std::optional<int32_t> sponsorCampaign()
{
    const Sponsorship* record = SponsorshipManager::instance()->currentRecord();
    return record ? std::optional<int32_t>(record->id) : std::nullopt;
}

template <class Event>
void postSponsorHeroEvent()
{
    // The lookup happens per event, so one raised after the campaign has ended is dropped.
    if (const std::optional<int32_t> campaign = sponsorCampaign())
        NX3::getEventBus()->post(Event{SponsorshipMapElement::kHeroPlace, *campaign});
}

} // namespace

bool SponsorshipMapElement::isAvailable()
{
    SponsorshipManager* sponsorship = SponsorshipManager::instance();
    // Evaluated left to right: the picture is asked for only once the campaign is active and its
    // images exist.
    return sponsorship->isSponsorshipActive() && sponsorship->mapImagesExist() &&
           sponsorship->textureForImage(kHeroPicture);
}

SoloElement* SponsorshipMapElement::initWithPos(float atX, float atY, SoloObject* object)
{
    SoloElement::initWithPos(atX, atY, object);
    FlashAnimation* hero = createAnimationParts(FL_MAP_SOLO_ELEMENTS, {kHeroPressed, kHeroIdle, kHeroReleased});
    Texture2D* texture = SponsorshipManager::instance()->textureForImage(kHeroPicture);
    BaseElement* place = hero ? hero->getChildWithName(ZString::createWithUtf8("_sponsor_character")) : nullptr;
    // Leaving here keeps the position and owner, but there is neither a button nor a subscription,
    // so nothing is counted.
    if (!texture || !place)
        return this;
    hero->setTimelineLoopTypeForClip(kHeroIdle, Timeline::TIMELINE_REPLAY);
    Image* picture = Image::createWithTexture(texture);
    picture->setAnchorAndParentAnchor(CENTER);
    place->addChild(picture);
    button = AnimatedButtonEx::createWithTag(hero, nullptr, kHeroPressed, kHeroIdle, kHeroReleased, 0);
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([this](Button*) { onSponsorHeroPressed(); }));
    button->setAnchorAndParentAnchor(CENTER);
    // The picture decides the size of the element and the button. The probe below copies width and
    // height, so this has to come before it.
    setSize(picture->width, picture->height);
    button->setSize(picture->width, picture->height);
    addChild(button);
    hero->playTimeline(kHeroIdle);

    auto* seen = mok2::visuals::AppearanceElement::create();
    seen->setSize(width, height);
    seen->setAnchorAndParentAnchor(CENTER);
    addChild(seen);
    appearance = seen->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
        [this](const mok2::visuals::events::BecameVisible&) { onSponsorHeroBecameVisible(); });
    return this;
}

void SponsorshipMapElement::dealloc()
{
    // The handler captures a bare this, so it is detached before the base class tears the element
    // down.
    appearance.unsubscribe();
    SoloElement::dealloc();
}

void SponsorshipMapElement::onSponsorHeroPressed()
{
    if (ZNative::isInternetReachable()) {
        if (const std::optional<std::string> link = SponsorshipManager::instance()->sponsorUrl())
            ZNative::openExternalLink(ZString::createWithStdString(*link));
    } else {
        GatesNode::showConnectionFailure(parent ? parent : this);
    }
    // Outside the branches: a press counts offline too, and also when the campaign has no link.
    postSponsorHeroEvent<Events::Sponsorship::Pressed>();
}

void SponsorshipMapElement::onSponsorHeroBecameVisible()
{
    postSponsorHeroEvent<Events::Sponsorship::Shown>();
}
