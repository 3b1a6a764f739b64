#pragma once

#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>
#include <vector>

class RichText;
class TimerElement;
class ZString;

/// Told when a timer's count reaches zero, and again at each further second
/// while the timer lives.
class TimerElementDelegate {
public:
    virtual void timerFinished(TimerElement* timer) = 0;

protected:
    ~TimerElementDelegate() = default;
};

/// A label counting down in whole seconds to the end of a wall-clock window.
/// Every live timer is listed in a process-wide registry that the frame loop
/// advances by the frame time and resynchronises from the clock after a
/// pause. Main thread only.
///
/// Differences of wall-clock times are held to the 32-bit range, so a far
/// "no end" date (year 9999) counts as about 68 years left.
class TimerElement : public BaseElement {
public:
    /// Constructed, count 1, not initialised: call `initWith` or `initWithDuration`.
    static TimerElement* alloc();

    const char* className() const override { return "TimerElement"; }
    /// Leaves the registry, then the element's own dealloc.
    void dealloc() override;

    /// Label fonts and size limit, format "%1", the window and the count from
    /// the clock; registers the element. No label is built yet.
    virtual TimerElement* initWith(TimerElementDelegate* newDelegate, int64_t font, int64_t newStartTime,
                                   int64_t newEndTime);
    /// The window from now to now + seconds.
    virtual TimerElement* initWithDuration(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds);
    /// "%02d:%02d:%02d" of the count (below 0 as 0, hours unlimited) put into the format. Autoreleased.
    virtual ZString* formatTime();

    /// Keeps a copy; the next label uses it. "%1" receives the count.
    void setFormat(const ZString* newFormat);
    /// Takes off the frame time; each whole second passed steps the count. Builds the first label.
    void tick(float delta);
    /// The count from the clock again, unless the timer has already finished.
    void refresh();

    /// endTime − now when now lies in the window, else −1.
    static int32_t getSecondsLeft(int64_t startTime, int64_t endTime);
    /// `tick` on every registered timer, in registry order.
    static void updateAll(float delta);
    /// `refresh` on every registered timer, in registry order.
    static void refreshAll();
    /// Whole seconds of the wall clock, from `clock` when one is installed.
    static int64_t now();
    /// Replaces the system clock (tests); empty: the system clock.
    static inline std::function<int64_t()> clock;
    /// Live initialised timers in the order they were initialised; not retained.
    static std::vector<TimerElement*>& activeTimers();

    /// Not retained; may be null.
    TimerElementDelegate* delegate = nullptr;
    /// −1 when the last count from the clock found now outside the window.
    int32_t secondsLeft = 0;
    /// Time left before the next whole-second step.
    float fraction = 0.0f;
    int64_t startTime = 0;
    int64_t endTime = 0;
    /// Retained.
    ZString* format = nullptr;
    TextLabelBuilder labelDescription;
    /// The label shown, a child; null until the first build.
    RichText* label = nullptr;

protected:
    TimerElement();

private:
    /// Runs the operation on each timer registered when the walk began and
    /// still registered when its turn comes: a callback may free timers.
    static void walkRegistry(const std::function<void(TimerElement*)>& operation);
    void advance(int64_t seconds);
    void reportIfFinished();
    void rebuildLabel();
    /// Tells registered timers apart from a later one at the same address.
    uint64_t serial = 0;
};

/// True when now lies in the window and before its last second.
bool isNowBetween(int64_t startTime, int64_t endTime);

/// A timer that is its own delegate and runs a callback once when it finishes.
class TimerElementEx : public TimerElement, public TimerElementDelegate {
public:
    static TimerElementEx* alloc();

    const char* className() const override { return "TimerElementEx"; }
    /// Runs `onFinished` and empties it, so it runs once per assignment.
    void timerFinished(TimerElement* timer) override;

    std::function<void()> onFinished;

protected:
    TimerElementEx() = default;
};
