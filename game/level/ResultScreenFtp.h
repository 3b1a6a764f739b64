#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <string>

/// Told every choice on the result screen.
class ResultScreenDelegate {
public:
    virtual ~ResultScreenDelegate() = default;
    virtual void onResultScreenEvent(int32_t id) = 0;
};

/// Stand-in of the free-to-play result screen until the result screens exist: a band that
/// shows what it was shown with. Its events come from the owner's callers (tests, scripts).
class ResultScreenFtp : public BaseElement {
public:
    enum EventId : int32_t {
        PLAY_NORMAL = 0,
        PLAY_FRUIT_CHALLENGE = 1,
        PLAY_CHALLENGE = 2,
        RESTART_NORMAL = 3,
        RESTART_FRUIT_CHALLENGE = 4,
        RESTART_CHALLENGE = 5,
        NEXT = 6,
        BACK = 7,
        HINT = 8,
        GOALS = 9,
        BACKGROUND_SHOWN = 11,
    };

    /// Constructed and autoreleased; the caller runs `initWith`.
    static ResultScreenFtp* alloc();
    const char* className() const override { return "ResultScreenFtp"; }
    /// Disabled until shown.
    virtual ResultScreenFtp* initWith(ResultScreenDelegate* delegate);
    /// Enables the screen with one line of what the level earned.
    void onShowWith(bool recordImproved, bool newBestStars, float time, int32_t timeScore, int32_t starScore,
                    bool noHint);
    /// Hands an event to the delegate, as a button of the screen would.
    void sendEvent(int32_t id);
    /// The line last shown.
    const std::string& getShownLine() const { return shownLine; }

private:
    ResultScreenFtp() = default;

    ResultScreenDelegate* delegate = nullptr;
    BaseElement* band = nullptr;
    std::string shownLine;
};
