/*
 * Feeds the same samples to SampleCounts and to a plain deque, and compares window sums and the
 * whole sample list after each push. The deque is cut to KEPT samples, so it spells out what the
 * counter must still remember and what it must have dropped.
 */
#include "game/elements/SampleCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <string>
#include <vector>

// Against the character's first water history, a deque newest first summed sample by sample, over runs that
// fill the window, pass it many times over and wrap the ring.
TEST(SampleCounts, SumsEqualTheWalkOverTheNewestSamples)
{
    struct Case {
        const char* name;
        int pushes;
        // the sample of push i
        int32_t (*sample)(int i);
    };
    const Case cases[] = {
        {"none yet", 0, [](int) { return 1; }},
        {"fewer than kept", 37, [](int i) { return i % 3 == 0 ? 1 : 0; }},
        {"exactly kept", 60, [](int i) { return (i * 7) % 5 < 2 ? 1 : 0; }},
        {"long dives and climbs", 500, [](int i) { return (i / 45) % 2; }},
        {"every frame different", 301, [](int i) { return static_cast<int32_t>((i * 2654435761u) >> 31); }},
    };
    // -1 and 0 must both sum to 0, and 1000, more than any case pushes, must sum whatever is kept.
    const int32_t windows[] = {-1, 0, 1, 5, 59, 60, 61, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleCounts counts;
        std::deque<int32_t> walked;
        // One pass more than there are pushes, so the empty counter and the state after the last
        // push are both checked.
        for (int i = 0; i <= c.pushes; ++i) {
            for (int32_t n : windows) {
                // The clamp to 0 comes before the cast, because -1 cast to size_t is huge and
                // would select the whole deque.
                const auto count = std::min(static_cast<size_t>(std::max(n, 0)), walked.size());
                const int32_t want =
                    std::accumulate(walked.begin(), walked.begin() + static_cast<std::ptrdiff_t>(count), 0);
                ASSERT_EQ(counts.sumOfNewest(n), want) << "after " << i << " pushes, newest " << n;
            }
            ASSERT_EQ(counts.samples(), std::vector<int32_t>(walked.begin(), walked.end())) << "after " << i;
            if (i == c.pushes)
                break;
            counts.push(c.sample(i));
            walked.push_front(c.sample(i));
            if (walked.size() > SampleCounts::KEPT)
                walked.pop_back();
        }
    }
}
