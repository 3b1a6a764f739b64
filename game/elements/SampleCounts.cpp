/*
 * Keeps running totals in a ring, so the sum of the newest samples is one total minus an older
 * one.
 */
#include "game/elements/SampleCounts.h"

#include <algorithm>

void SampleCounts::push(int32_t sample)
{
    const int64_t total = totalBefore(m_pushes) + sample;
    ++m_pushes;
    m_totals[m_pushes % (KEPT + 1)] = total;
}

int32_t SampleCounts::sumOfNewest(int32_t n) const
{
    // Pushes of 2, 5, 1 leave totals 0, 2, 7, 8, so n = 2 gives 8 - 2 = 6.
    const int64_t count = std::clamp<int64_t>(n, 0, size());
    return static_cast<int32_t>(totalBefore(m_pushes) - totalBefore(m_pushes - count));
}

std::vector<int32_t> SampleCounts::samples() const
{
    std::vector<int32_t> newestFirst;
    for (int64_t p = m_pushes; p > m_pushes - size(); --p)
        newestFirst.push_back(static_cast<int32_t>(totalBefore(p) - totalBefore(p - 1)));
    return newestFirst;
}
