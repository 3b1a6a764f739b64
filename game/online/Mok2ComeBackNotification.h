#pragma once

#include "game/online/Mok2LocalNotification.h"

#include <cstdint>

/// Three presents for a player who stays away, after one, two and three
/// periods of the come-back section; the coins wait for the return.
class Mok2ComeBackNotification : public Mok2LocalNotification {
public:
    static constexpr int32_t kFirstId = 41;
    void cancel() override;
    void schedule() override;
};
