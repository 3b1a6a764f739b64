#pragma once

#include "game/widgets/Processing.h"

#include <cstdint>
#include <vector>

/// The busy overlay: the dimming layer with a turning ring and the "please wait" caption.
class Mok2Processing : public Processing {
public:
    /// Count 1, not autoreleased, not initialised.
    static Mok2Processing* alloc() { return new Mok2Processing(); }

    const char* className() const override { return "Mok2Processing"; }
    Mok2Processing* initWith(ProcessingDelegate* newDelegate) override;
    /// The back key leaves the waits that can be left; while fading out the overlay lets keys through.
    bool onKeyDown(int32_t key) override;
    /// The end of the fade-out: the overlay leaves the tree.
    void timelineFinished(Timeline* timeline) override;
    /// The wait is over: the ring and its caption go at once, the dimming fades out.
    void endWait();

private:
    Mok2Processing() = default;
    /// The ring and the caption; owned by the tree.
    BaseElement* design = nullptr;
};

/// A ring turning once every 0.8 s under a still highlight. Autoreleased.
BaseElement* createProcessingSpinner();

/// A busy wait the player may leave with the back key.
class ProcessingWait {
public:
    /// Ends the wait as cancelled; the wait gives back its count of the overlay.
    virtual void cancelWait() = 0;

protected:
    ~ProcessingWait() = default;
};

/// Counts the screens' busy waits so overlapping ones share one overlay over the innermost screen. Main thread only.
class Mok2ProcessingSupervisor : public ProcessingDelegate {
public:
    static Mok2ProcessingSupervisor& instance();

    /// The first request shows an overlay; later ones only count. A wait given here can be left with the back key.
    void show(ProcessingWait* wait = nullptr);
    /// The request that ends the last wait fades the overlay out; one too many leaves the count at 0.
    /// A wait given to show is given again here.
    void hide(ProcessingWait* wait = nullptr);
    /// The back key under the overlay: every wait that can be left is cancelled. True while the overlay shows.
    bool backPressed();
    bool isShown() const { return showCount > 0; }
    /// Frame time for the overlay, for waits that run outside the screens' updates.
    void tick(float dt);
    /// Taps on the overlay are ignored.
    void processingTapped() override {}

    int32_t showCount = 0;
    /// The waits that can be left, in the order they began; not owned.
    std::vector<ProcessingWait*> leavableWaits;
    /// Retained from `show` until `hide`.
    Mok2Processing* overlay = nullptr;
};
