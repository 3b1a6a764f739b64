#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <map>
#include <string>

/// The "gates_config" section: medals a gate of the map asks for. It reads the
/// current configuration when created.
class GatesConfig : public ServerConfigManagerDelegate {
public:
    static GatesConfig* instance();
    void parse(XMLNode* root) override;

    /// The configured medals of the gate, else the map's own fallback.
    int32_t getMedals(const std::string& gateId, int32_t fallback) const;
    bool openGatesByWatchingAds() const { return openByAds; }

private:
    std::map<std::string, int32_t> medals;
    bool openByAds = false;
};
