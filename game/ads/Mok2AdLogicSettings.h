#pragma once

#include "nxad/AdLogicSettings.h"

#include <cstdint>

namespace nxad {

/// A plain count in memory: starts at 0 in every run.
class SimpleCounter : public ICounter {
public:
    int32_t value() override { return count; }
    void setValue(int32_t value) override { count = value; }

private:
    int32_t count = 0;
};

} // namespace nxad

/// The product's switches: ads of both kinds run unless the player removed them, once
/// enough levels are completed. Read afresh on every call, so a new feeder
/// configuration counts from the next game event.
class Mok2CommonAdLogicSettings : public nxad::ICommonAdLogicSettings {
public:
    bool externalAdsEnabled() override;
    bool crossPromoAdsEnabled() override;
    /// Completed levels reach the feeder's "first time" value (3 when not given).
    bool enoughLevelsForExternalAds() override;
    /// Completed levels reach the feeder's cross-promotion start (3 when not given).
    bool enoughLevelsForCrossPromo() override;
};

/// The product's rhythm from the feeder's game parameters; only a value of -1 (not
/// given) takes the default, so 0 from the feeder switches an ad kind off.
class Mok2RhythmicAdLogicSettings : public nxad::IRhythmicAdLogicSettings {
public:
    nxad::ICounter* counter() override { return &count; }
    /// 3 when not given.
    int32_t videoFrequency() override;
    /// 3 when not given.
    int32_t staticFrequency() override;
    /// 10 when not given.
    int32_t crossPromoFrequency() override;

private:
    nxad::SimpleCounter count;
};
