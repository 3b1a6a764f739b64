#pragma once

#include <cstdint>
#include <vector>

/// The last KEPT whole-number samples, newest first, and the sum of any newest few in one subtraction: the
/// character asks every frame how many of its last 59 water samples were in the water.
class SampleCounts {
public:
    static constexpr int32_t KEPT = 60;

    /// Takes the newest sample, dropping the oldest past KEPT.
    void push(int32_t sample);
    /// The sum of the newest n samples (of all kept, when fewer).
    int32_t sumOfNewest(int32_t n) const;
    int32_t size() const { return m_pushes < KEPT ? static_cast<int32_t>(m_pushes) : KEPT; }
    /// The kept samples, newest first.
    std::vector<int32_t> samples() const;

private:
    // m_totals[p % (KEPT + 1)] is the sum of the first p samples ever pushed, for the last KEPT + 1 values of p
    int64_t totalBefore(int64_t pushes) const { return m_totals[pushes % (KEPT + 1)]; }

    int64_t m_totals[KEPT + 1]{};
    int64_t m_pushes = 0;
};
