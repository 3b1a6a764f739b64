#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>

/// The "extra_hint" section: which extra-hint offer a struggling player gets.
class ExtraHintsConfig : public ServerConfigManagerDelegate {
public:
    enum Type : int32_t { None = 0, FreeHints = 1, DoubleHints = 2, HintsForAd = 3 };

    static ExtraHintsConfig* instance();
    void parse(XMLNode* root) override;

    int32_t type = None;
    /// Failed attempts on a level before an offer may appear.
    int32_t attemptCount = 5;
    int32_t maxPerDay = 8;
};
