#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>

/// The "comeback_notifications" section: the reminder sent to a player who stays away.
class ComeBackNotificationConfig : public ServerConfigManagerDelegate {
public:
    static ComeBackNotificationConfig* instance();
    void parse(XMLNode* root) override;

    bool enabled = false;
    int64_t periodHours = 72;
    int32_t coins = 250;
};
