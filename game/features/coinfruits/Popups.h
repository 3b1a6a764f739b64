#pragma once

#include "game/features/common/FeaturePopup.h"

namespace mok2::coinfruits {

/// Announces the event; posts `events::StartPopupShown` when shown.
class StartPopup : public FeaturePopup {
public:
    const char* className() const override { return "CoinFruitsStartPopup"; }
    StartPopup* init() override;
    void show() override;
};

/// Closes the event; posts `events::EndPopupShown` when shown.
class EndPopup : public FeaturePopup {
public:
    const char* className() const override { return "CoinFruitsEndPopup"; }
    EndPopup* init() override;
    void show() override;
};

} // namespace mok2::coinfruits
