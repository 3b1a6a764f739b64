#pragma once

#include "game/widgets/Processing.h"

#include <cstdint>

/// The busy overlay: the dimming layer with a turning ring and the "please wait" caption.
class Mok2Processing : public Processing {
public:
    /// Count 1, not autoreleased, not initialised.
    static Mok2Processing* alloc() { return new Mok2Processing(); }

    const char* className() const override { return "Mok2Processing"; }
    Mok2Processing* initWith(ProcessingDelegate* newDelegate) override;
    /// The end of the fade-out: the overlay leaves the tree.
    void timelineFinished(Timeline* timeline) override;

private:
    Mok2Processing() = default;
};

/// A ring turning once every 0.8 s under a still highlight. Autoreleased.
BaseElement* createProcessingSpinner();

/// Counts the screens' busy waits so overlapping ones share one overlay over the innermost screen. Main thread only.
class Mok2ProcessingSupervisor : public ProcessingDelegate {
public:
    static Mok2ProcessingSupervisor& instance();

    /// The first request shows an overlay; later ones only count.
    void show();
    /// The request that ends the last wait fades the overlay out; one too many leaves the count at 0.
    void hide();
    bool isShown() const { return showCount > 0; }
    /// Frame time for the overlay, for waits that run outside the screens' updates.
    void tick(float dt);
    /// Taps on the overlay are ignored.
    void processingTapped() override {}

    int32_t showCount = 0;
    /// Retained from `show` until `hide`.
    Mok2Processing* overlay = nullptr;
};
