#pragma once

#include <cstdint>

/// The mean of the last WINDOW samples (of all of them until there are that many), summed from the oldest to
/// the newest. A window that holds one value throughout and held it the frame before is not summed again: a
/// rope at rest samples the same speed (zero) frame after frame.
class MovingMean {
public:
    static constexpr int32_t WINDOW = 60;

    /// Takes the newest sample, dropping the oldest of a full window, and returns the window's mean.
    float add(float sample);

private:
    float sum() const;

    // a ring: m_oldest is the slot of the oldest sample once the window is full, 0 before
    float m_samples[WINDOW]{};
    int32_t m_oldest = 0;
    int32_t m_count = 0;
    // how many of the newest samples have the newest's bits, counted up to one past the window
    int32_t m_sameRun = 0;
    float m_mean = 0.0f;
};
