/*
 * Counts timers down and shows the count as a label. `initWith` enters a timer in a shared
 * registry of plain pointers and `dealloc` takes it out. `updateAll` walks that registry and steps
 * the counts by frame time, while `refreshAll` reads them from the clock again. Both ways rebuild
 * the label before telling the delegate of a finish, and both hold the timer meanwhile, because
 * the delegate may release it.
 */
#include "game/widgets/TimerElement.h"

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Grows with each timer constructed, so a serial is not reused the way a freed address can be.
uint64_t lastSerial = 0;

/// later − earlier for later ≥ earlier, held to the 32-bit range; exact in
/// unsigned arithmetic where the signed difference could overflow.
int32_t clampedDifference(int64_t later, int64_t earlier)
{
    const uint64_t difference = static_cast<uint64_t>(later) - static_cast<uint64_t>(earlier);
    return static_cast<int32_t>(std::min<uint64_t>(difference, kInt32Max));
}

} // namespace

TimerElement::TimerElement() : serial(++lastSerial) { }

TimerElement* TimerElement::alloc()
{
    return new TimerElement();
}

std::vector<TimerElement*>& TimerElement::activeTimers()
{
    static std::vector<TimerElement*> timers;
    return timers;
}

int64_t TimerElement::now()
{
    return clock ? clock() : static_cast<int64_t>(ZNative::getCurrentTime());
}

int32_t TimerElement::getSecondsLeft(int64_t startTime, int64_t endTime)
{
    const int64_t current = now();
    // Both ends belong to the window: for 100 to 160, time 100 gives 60, 160 gives 0 and 161 gives
    // −1.
    if (current < startTime || current > endTime)
        return -1;
    return clampedDifference(endTime, current);
}

bool isNowBetween(int64_t startTime, int64_t endTime)
{
    const int64_t current = TimerElement::now();
    // The range tests come first because `clampedDifference` needs later ≥ earlier. For 100 to 160
    // this holds from 100 to 159.
    return current >= startTime && current <= endTime && clampedDifference(endTime, current) > 0;
}

TimerElement* TimerElement::initWith(TimerElementDelegate* newDelegate, int64_t font, int64_t newStartTime,
                                     int64_t newEndTime)
{
    if (!BaseElement::init())
        return nullptr;
    labelDescription.setFont(font).setSecondFont(font).setMaxSize(getSize());
    label = nullptr;
    ZString* initialFormat = ZString::createWithCString("%1");
    // `format` owns a reference, which `setFormat` or `dealloc` gives back, so the autoreleased
    // string is retained first.
    initialFormat->retain();
    zReleaseAndSet(format, initialFormat);
    startTime = newStartTime;
    endTime = newEndTime;
    secondsLeft = getSecondsLeft(startTime, endTime);
    fraction = 1.0f;
    delegate = newDelegate;
    // Initialise a timer once: a second entry would make each walk step it twice.
    activeTimers().push_back(this);
    return this;
}

TimerElement* TimerElement::initWithDuration(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds)
{
    const int64_t start = now();
    int64_t end = 0;
    // A sum beyond the 64-bit range is held at the nearer limit instead of wrapping round to the
    // other side of now.
    if (__builtin_add_overflow(start, static_cast<int64_t>(seconds), &end))
        end = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return initWith(newDelegate, font, start, end);
}

void TimerElement::dealloc()
{
    std::vector<TimerElement*>& timers = activeTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    zReleaseAndSet(format, static_cast<ZString*>(nullptr));
    BaseElement::dealloc();
}

ZString* TimerElement::formatTime()
{
    const int32_t count = std::max(secondsLeft, 0);
    char clock[32];
    // 3725 gives "01:02:05" and 360000 gives "100:00:00"; the largest count, "596523:14:07", still
    // fits the buffer.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", count / 3600, (count / 60) % 60, count % 60);
    return ZString::format(format, std::string(clock));
}

void TimerElement::setFormat(const ZString* newFormat)
{
    // The copy is made before the old format is released, so the current format itself may be
    // passed in.
    zReleaseAndSet(format, newFormat ? newFormat->copy() : nullptr);
}

void TimerElement::tick(float delta)
{
    // a non-finite frame time would leave the fraction unusable for good
    if (!std::isfinite(delta))
        return;
    const utility::shared<TimerElement> hold(this);
    fraction -= delta;
    if (fraction < 0.0f) {
        // Handles a frame longer than a second: a fraction of 0.25 less 2.5 is −2.25, which makes
        // 3 steps and leaves 0.75.
        const double steps = -std::floor(double(fraction));
        fraction += static_cast<float>(steps);
        // Limited before the cast, since converting a double too large for the integer type is
        // undefined.
        advance(static_cast<int64_t>(std::min(steps, double(kInt32Max))));
    }
    if (!label)
        rebuildLabel();
}

void TimerElement::advance(int64_t seconds)
{
    // Subtracted in 64 bits, so a large step cannot overflow. A count of −1 becomes 0 too and is
    // reported as finished.
    secondsLeft = static_cast<int32_t>(std::max<int64_t>(0, int64_t(secondsLeft) - seconds));
    rebuildLabel();
    if (secondsLeft == 0)
        reportIfFinished();
}

void TimerElement::refresh()
{
    // A finished timer is neither reported again nor revived here, even if the clock has been set
    // back.
    if (secondsLeft < 1)
        return;
    const utility::shared<TimerElement> hold(this);
    secondsLeft = getSecondsLeft(startTime, endTime);
    rebuildLabel();
    // −1 counts as finished too: after a long pause the clock is usually past the end, not exactly
    // on it.
    if (secondsLeft <= 0)
        reportIfFinished();
}

void TimerElement::reportIfFinished()
{
    // The callers' hold keeps this object alive for the call after the delegate returns.
    if (delegate)
        delegate->timerFinished(this);
    stopActiveTimelines();
}

void TimerElement::rebuildLabel()
{
    // The old label is only marked for removal, and the new one is added beside it. Size and
    // colour are read at each build, so a change to them shows from the next label on.
    if (label)
        label->markedForRemoval = true;
    labelDescription.setMaxSize(getSize())
        .setText(formatTime())
        .setColor(color.r, color.g, color.b, color.a);
    label = labelDescription.build();
    addChild(label);
}

void TimerElement::walkRegistry(const std::function<void(TimerElement*)>& operation)
{
    struct Held {
        TimerElement* timer = nullptr;
        uint64_t serial = 0;
    };
    // The walk runs over a copy because an operation may add or remove timers, which would
    // invalidate iterators into the registry. Timers added meanwhile wait for the next walk.
    std::vector<Held> snapshot;
    for (TimerElement* timer : activeTimers())
        snapshot.push_back(Held{timer, timer->serial});
    for (const Held& held : snapshot) {
        const std::vector<TimerElement*>& live = activeTimers();
        // only a registered timer may be read: a freed one has left the registry
        if (std::find(live.begin(), live.end(), held.timer) == live.end() || held.timer->serial != held.serial)
            continue;
        operation(held.timer);
    }
}

void TimerElement::updateAll(float delta)
{
    walkRegistry([delta](TimerElement* timer) { timer->tick(delta); });
}

void TimerElement::refreshAll()
{
    walkRegistry([](TimerElement* timer) { timer->refresh(); });
}

TimerElementEx* TimerElementEx::alloc()
{
    // Does not set the delegate: `onFinished` runs only if the timer is passed to its own
    // initialiser as delegate.
    return new TimerElementEx();
}

void TimerElementEx::timerFinished(TimerElement*)
{
    if (!onFinished)
        return;
    // Moved to a local first, so the callback may assign a new `onFinished` or release the timer
    // while it runs.
    const std::function<void()> callback = std::move(onFinished);
    // A moved-from function is in an unspecified state, so it is emptied explicitly.
    onFinished = nullptr;
    callback();
}
