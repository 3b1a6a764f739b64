#pragma once

#include <cstdint>

namespace mok2::extralevels {

/// One event's server configuration; a reply replaces every value at once.
class Configuration {
public:
    struct Values {
        bool enabled = false;
        bool tutorial = true;
        int32_t minCompletedLevels = 3;
        int32_t coins = 1000;
        int32_t hints = 10;
        int32_t bombs = 10;
    };

    virtual ~Configuration() = default;

    void replace(const Values& reply) { values = reply; }

    bool isEnabled() const { return values.enabled; }
    bool isTutorialEnabled() const { return values.tutorial; }
    int32_t getMinCompletedLevels() const { return values.minCompletedLevels; }
    int32_t getCoins() const { return values.coins; }

private:
    Values values;
};

} // namespace mok2::extralevels
