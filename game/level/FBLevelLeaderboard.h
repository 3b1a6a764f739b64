#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>

/// The strip along the bottom of the start hub that ranks the player among the social-network friends on one
/// level, or offers to connect.
class FBLevelLeaderboard : public BaseElement {
public:
    /// Constructed and autoreleased; the caller runs `initWith`.
    static FBLevelLeaderboard* alloc();
    const char* className() const override { return "FBLevelLeaderboard"; }
    /// location as `BlueStartHub::Location`.
    virtual FBLevelLeaderboard* initWith(int32_t location);
    void loadForLevel(int32_t pack, int32_t level);

    int32_t pack = -1;
    int32_t level = -1;
    int32_t location = 0;

private:
    FBLevelLeaderboard() = default;
};
