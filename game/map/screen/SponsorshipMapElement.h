#pragma once

#include "game/map/screen/SoloElement.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>

class AnimatedButtonEx;

/// The ads object during a sponsorship campaign whose pack has a map hero: the sponsor's picture standing in the
/// hero's place of the map's solo art, idling. A press follows the sponsor's link (online) and is counted for the
/// campaign; so is each time the hero comes into view. The map screen is not told.
class SponsorshipMapElement : public SoloElement {
public:
    const char* className() const override { return "SponsorshipMapElement"; }
    SoloElement* initWithPos(float atX, float atY, SoloObject* object) override;
    void dealloc() override;

    /// The hero stands for the ads object: the campaign is active, its pack has the map's images and the hero's
    /// picture loads.
    static bool isAvailable();

    /// Online: the sponsor's link opens; offline: the no-connection message. The campaign counts the press.
    void onSponsorHeroPressed();
    void onSponsorHeroBecameVisible();

    /// Null while the picture or the art's place for it is missing (the element then stays empty).
    AnimatedButtonEx* getButton() const { return button; }

    /// The place of the map hero in the analytics' sponsorship events.
    static constexpr int32_t kHeroPlace = 7;
    static constexpr char kHeroPicture[] = "map_hero.png";

private:
    friend class SoloElement;
    SponsorshipMapElement() = default;

    AnimatedButtonEx* button = nullptr;
    NX3::Subscription appearance;
};
