#pragma once

#include "game/map/screen/SoloElement.h"

/// The ads object as a pot of coins under a slowly turning glow, with a camera badge: a press offers coins for a
/// rewarded video.
class AdsMapElement : public SoloElement {
public:
    const char* className() const override { return "AdsMapElement"; }
    SoloElement* initWithPos(float atX, float atY, SoloObject* object) override;

    /// Seconds of one turn of the glow.
    static constexpr float kGlowTurn = 25.0f;

    BaseElement* getPotButton() const { return potButton; }

private:
    friend class SoloElement;
    AdsMapElement() = default;

    BaseElement* potButton = nullptr;
};
