#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <deque>
#include <vector>

/// The "daily_spin" section of the spin wheel: sector kinds with their chance
/// to appear and their weight as the prize. The start-up registers it in the
/// ads-free edition, the one that shows the wheel. A sector whose count is not
/// 1 to 1000 or whose chances are not 0 to a million is skipped. Main thread only.
class DailySpinConfig : public ServerConfigManagerDelegate {
public:
    enum Kind : int32_t { Balloons = 0, CandyRain = 1, Hints = 2, SpecialItem = 3 };

    struct Sector {
        int32_t kind = 0;
        int32_t count = 0;
        /// Chance to appear on the wheel.
        float probability = 0;
        /// Chance to be the prize among the four shown.
        float weight = 0;
    };

    static DailySpinConfig* instance();
    void parse(XMLNode* root) override;
    ZArray<ZString>* getRequestParameters() override;

    /// Four sectors, the prize first; empty when there are no sectors.
    std::deque<Sector> spin() const;

    std::vector<Sector> sectors;
    bool due = false;
    float totalProbability = 0;

private:
    bool readGroup(XMLNode* section, const char* name, int32_t kind);
};
