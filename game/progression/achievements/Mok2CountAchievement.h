#pragma once

#include <cstdint>

/// An achievement that counts up. Until the achievements land it only keeps the count it was given.
class Mok2CountAchievement {
public:
    void increase(int32_t delta) { count += delta; }
    int32_t getCount() const { return count; }
    void reset() { count = 0; }

    /// The count of completed missions, for the process.
    static Mok2CountAchievement& acMissions100();

private:
    int32_t count = 0;
};
