#include "game/elements/MovingMean.h"

#include <algorithm>
#include <bit>

float MovingMean::add(float sample)
{
    const int32_t newest = m_count < WINDOW ? m_count - 1 : (m_oldest + WINDOW - 1) % WINDOW;
    const bool same = m_count > 0 && std::bit_cast<uint32_t>(m_samples[newest]) == std::bit_cast<uint32_t>(sample);
    m_sameRun = same ? std::min(m_sameRun + 1, WINDOW + 1) : 1;
    const bool wasFull = m_count == WINDOW;
    if (wasFull) {
        m_samples[m_oldest] = sample;
        m_oldest = (m_oldest + 1) % WINDOW;
    } else {
        m_samples[m_count++] = sample;
    }
    // the full window one frame on, with one value all through both: the same samples in the same order
    if (wasFull && m_sameRun > WINDOW)
        return m_mean;
    m_mean = sum() / static_cast<float>(m_count);
    return m_mean;
}

float MovingMean::sum() const
{
    float total = 0.0f;
    for (int32_t i = m_oldest; i < m_count; ++i)
        total += m_samples[i];
    for (int32_t i = 0; i < m_oldest; ++i)
        total += m_samples[i];
    return total;
}
