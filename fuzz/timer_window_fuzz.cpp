// Reads int64 window ends and clock readings and float frame times from the
// input and runs them through the timer functions: no overflow, a count
// never below −1, and the two window tests agreeing with each other.
#include "game/widgets/TimerElement.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Reader {
    const uint8_t* data = nullptr;
    size_t size = 0;

    // Takes the next bytes as a T in host byte order. When fewer are left, the rest of the value
    // stays zero: with 3 bytes left, an int64_t gets those 3 and five zero bytes. Once the input
    // is used up it returns zero.
    template <class T>
    T next()
    {
        T value{};
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Counter : TimerElementDelegate {
    void timerFinished(TimerElement*) override { ++reports; }
    int64_t reports = 0;
};

} // namespace

// The first 28 bytes are the clock, the window's start and end (8 each) and a duration (4). Each
// later step is one byte: odd is followed by a float frame time, even by a new clock reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    int64_t clock = in.next<int64_t>();
    // Captures the local by reference, so assigning to it later moves the time the timers see.
    TimerElement::clock = [&clock] { return clock; };
    const int64_t start = in.next<int64_t>();
    const int64_t end = in.next<int64_t>();

    const int32_t left = TimerElement::getSecondsLeft(start, end);
    if (left < -1)
        fail("count below -1");
    // Both -1 and 0 count as outside the window; only a positive count may agree with
    // isNowBetween.
    if (isNowBetween(start, end) != (left > 0))
        fail("window tests disagree");

    Counter counter;
    TimerElement* timer = TimerElement::alloc()->initWith(&counter, -1, start, end);
    TimerElement* fixed = TimerElement::alloc()->initWithDuration(&counter, -1, in.next<int32_t>());
    // Ends for any input, as every pass consumes at least one byte.
    while (in.size > 0) {
        if (in.next<uint8_t>() % 2) {
            TimerElement::updateAll(in.next<float>());
        } else {
            clock = in.next<int64_t>();
            TimerElement::refreshAll();
        }
        if (timer->secondsLeft < -1 || fixed->secondsLeft < -1)
            fail("count below -1");
        if (!timer->formatTime() || !fixed->formatTime())
            fail("no text");
    }
    timer->release();
    fixed->release();
    // The list is shared by all timers, so one left in it would carry over into the next input,
    // after its counter is gone.
    if (!TimerElement::activeTimers().empty())
        fail("released timers still registered");
    // The function set above refers to a local that dies on return.
    TimerElement::clock = nullptr;
    ZAutoreleasePool::drain();
    return 0;
}
