#pragma once

#include <cstdint>

namespace mok2::rateme {

/// The rate-me feature's server configuration; a reply replaces every value at once.
class Config {
public:
    struct Values {
        bool enabled = true;
        int32_t winStreak = 3;
        int32_t maxPopups = 3;
        int32_t delayInHours = 12;
    };

    virtual ~Config() = default;

    void replace(const Values& reply) { values = reply; }

    bool isEnabled() const { return values.enabled; }
    int32_t getWinStreak() const { return values.winStreak; }
    int32_t getMaxPopups() const { return values.maxPopups; }
    int32_t getDelayInHours() const { return values.delayInHours; }

private:
    Values values;
};

} // namespace mok2::rateme
