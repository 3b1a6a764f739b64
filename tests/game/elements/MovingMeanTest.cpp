/*
 * Feeds the same samples to MovingMean and to a plain re-summing model, and requires equal results
 * after every frame. Each case chains stretches of generated samples through one fresh pair of
 * means, so the window's contents carry over from one stretch to the next.
 */
#include "game/elements/MovingMean.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The rope's mean as it was first written: the last 60 samples re-summed, oldest first, every frame.
class ResummedMean {
public:
    float add(float sample)
    {
        m_samples.push_back(sample);
        // Trimming after the push keeps the newest sample in the window and the divisor at 1 to
        // 60: the third sample is averaged over 3.
        if (m_samples.size() > 60)
            m_samples.erase(m_samples.begin());
        float sum = 0.0f;
        for (float v : m_samples)
            sum += v;
        return sum / static_cast<float>(m_samples.size());
    }

private:
    std::vector<float> m_samples;
};

struct Stretch {
    int frames;
    // a sample per frame, from the frame's number in the stretch
    float (*sample)(int frame);
};

float irregular(int frame)
{
    // sizes far apart, so that summing in another order rounds apart
    const float sizes[] = {1000.0f, 0.37f, 0.001f, 3.1f};
    // Frame 5 gives 0.37 * 1.065, about 0.394.
    return sizes[frame % 4] * (1.0f + 0.013f * static_cast<float>(frame));
}
float zero(int)
{
    return 0.0f;
}
float tenth(int)
{
    return 0.1f;
}
float notANumber(int)
{
    return std::nanf("");
}

} // namespace

TEST(MovingMean, EqualsTheResumOfTheLastSixtySamples)
{
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
    };
    const Case cases[] = {
        {"filling, then sliding", {{150, irregular}}},
        {"at rest from the start", {{130, zero}}},
        {"coming to rest and moving again", {{70, irregular}, {100, zero}, {30, irregular}}},
        {"one value for exactly a window", {{80, irregular}, {60, tenth}, {5, irregular}}},
        {"one value a frame past a window", {{80, irregular}, {61, tenth}, {62, zero}, {3, irregular}}},
        {"resting before the window fills", {{10, irregular}, {20, tenth}, {90, irregular}}},
        {"no number for a while", {{65, irregular}, {3, notANumber}, {120, tenth}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovingMean mean;
        ResummedMean want;
        int frame = 0;
        for (const Stretch& stretch : c.stretches) {
            // i restarts with each stretch and feeds the generator; frame runs on through the case
            // for the failure message.
            for (int i = 0; i < stretch.frames; ++i, ++frame) {
                const float sample = stretch.sample(i);
                // Comparing bits demands identical rounding and lets equal NaNs match, which a
                // float comparison would always reject.
                ASSERT_EQ(std::bit_cast<uint32_t>(mean.add(sample)), std::bit_cast<uint32_t>(want.add(sample)))
                    << "frame " << frame;
            }
        }
    }
}
