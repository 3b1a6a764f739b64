#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

/// The configuration section that lets a device's testers unlock developer mode: on while the
/// applied configuration holds a "tacos_and_burritos" element anywhere, off otherwise.
class SecretDebugServerConfig : public ServerConfigManagerDelegate {
public:
    static SecretDebugServerConfig& instance();

    void parse(XMLNode* root) override;
    bool isEnabled() const { return enabled; }

private:
    bool enabled = false;
};
