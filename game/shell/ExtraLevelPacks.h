#pragma once

#include <cstdint>
#include <vector>

/// What the progress needs of the extra-level events, which lie above it: the packs they
/// play (counted and numbered apart from the map's) and how many levels each has. The
/// events' feature fills it; until it does there are no events.
class ExtraLevelPacks {
public:
    virtual ~ExtraLevelPacks() = default;
    /// The events' packs in registration order; empty while there are none.
    virtual std::vector<int32_t> getEventPacks() const = 0;
    virtual int32_t getLevelsPerEvent() const = 0;
};

/// Not owned; null: no events. Main thread only.
void installExtraLevelPacks(const ExtraLevelPacks* packs);
const ExtraLevelPacks* installedExtraLevelPacks();
