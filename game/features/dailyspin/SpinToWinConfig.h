#pragma once

#include <cstdint>
#include <map>

class XMLNode;

/// The "spin_to_win" section: the lock after a spin and the chances of the wheel's eight sectors. Read once per
/// run from the configuration applied at first use; a later configuration waits for the next start. Main thread.
struct SpinToWinConfig {
    static constexpr int32_t kSectors = 8;
    static constexpr int32_t kDefaultInterval = 300;

    /// Lock after a spin, in seconds.
    int32_t intervalSeconds = kDefaultInterval;
    /// Sector index to the running sum of the chances (percent) up to it; 64 bits so no sum overflows.
    std::map<int32_t, int64_t> cumulativeChances;

    /// Built from the applied server configuration on the first call.
    static SpinToWinConfig& instance();
    /// A configuration read from a document (null: none); the interval is drawn here.
    static SpinToWinConfig build(const XMLNode* root);
    /// The winning sector, 0 to 7; 0 when the draw falls past the chances' sum.
    int32_t pickSector() const;
};
