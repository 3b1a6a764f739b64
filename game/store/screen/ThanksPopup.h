#pragma once

#include "nxkit/ui/Particles.h"
#include "nxkit/ui/Popup.h"

class PopupDelegate;

/// The burst of hearts' sparks of the thank-you animation: all at once, fading out before they die.
class ThanksParticles : public Particles {
public:
    static constexpr int32_t kCount = 24;

    const char* className() const override { return "ThanksParticles"; }
    void updateParticleLocation(Particle& particle, int32_t index) override;
    /// Timing from t, the animation's length after the burst starts.
    virtual ThanksParticles* initWithDuration(float t);
};

/// The full-screen thank-you that ends every purchase: swallows every touch and the back key while its
/// animation plays, then removes itself. No buttons.
class ThanksPopup : public Popup {
public:
    /// When the sparks burst, from the start of the animation.
    static constexpr float kBurstTime = 0.4667f;

    /// Creates and shows one over the innermost active screen; the delegate, when set, is told
    /// `popupDismissed` once the animation ended. Returns it (owned by the element tree).
    static ThanksPopup* sayThanks(PopupDelegate* delegate);

    const char* className() const override { return "ThanksPopup"; }
    ThanksPopup* init() override;
    bool onTouchDown(const NX::Touch&) override { return true; }
    bool onTouchUp(const NX::Touch&) override { return true; }
    bool onTouchMove(const NX::Touch&) override { return true; }
    void timelineFinished(Timeline* timeline) override;

    BaseElement* getAnimation() const { return animation; }
    ThanksParticles* getParticles() const { return particles; }

private:
    BaseElement* animation = nullptr;
    ThanksParticles* particles = nullptr;
};
