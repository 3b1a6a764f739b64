#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mok2::extralevels {

/// One event's server configuration, its node named by the event. Registered
/// with the configuration manager while it lives; a parse replaces every value.
class Configuration : public ServerConfigManagerDelegate {
public:
    struct Values {
        bool enabled = false;
        bool tutorial = true;
        int32_t minCompletedLevels = 3;
        int32_t coins = 1000;
        int32_t hints = 10;
        int32_t bombs = 10;
    };

    /// Add and remove a section at the configuration manager, which lies above the
    /// game progress these events live in; the module's initialisation sets them.
    static inline std::function<void(ServerConfigManagerDelegate*)> addSection;
    static inline std::function<void(ServerConfigManagerDelegate*)> removeSection;

    explicit Configuration(std::string nodeName);
    ~Configuration() override;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    /// From the defaults: the attributes of the event's node; a negative number keeps its default (logged).
    void parse(XMLNode* root) override;

    bool isEnabled() const { return values->enabled; }
    bool isTutorialEnabled() const { return values->tutorial; }
    int32_t getMinCompletedLevels() const { return values->minCompletedLevels; }
    int32_t getCoins() const { return values->coins; }

    /// Replaces every value at once (tests and the developer tools).
    void replace(const Values& reply) { values = std::make_unique<Values>(reply); }

private:
    std::string nodeName;
    std::unique_ptr<Values> values;
};

} // namespace mok2::extralevels
