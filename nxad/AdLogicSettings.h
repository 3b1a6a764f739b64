#pragma once

#include <cstdint>

namespace nxad {

/// The running count of game events; the ad logic is its only writer.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int32_t value() = 0;
    virtual void setValue(int32_t value) = 0;
};

/// Switches shared by every ad logic.
class ICommonAdLogicSettings {
public:
    virtual ~ICommonAdLogicSettings() = default;
    /// Static and video ads of the networks may be shown.
    virtual bool externalAdsEnabled() = 0;
    virtual bool crossPromoAdsEnabled() = 0;
    virtual bool enoughLevelsForExternalAds() = 0;
    virtual bool enoughLevelsForCrossPromo() = 0;
};

/// The rhythm: every S-th counted event is an ad slot, the first of every V + 1 slots a
/// video slot, every C-th counted event a cross-promotion slot.
class IRhythmicAdLogicSettings {
public:
    virtual ~IRhythmicAdLogicSettings() = default;
    /// Owned by the settings object and valid as long as it.
    virtual ICounter* counter() = 0;
    /// V: static slots that follow each video slot.
    virtual int32_t videoFrequency() = 0;
    /// S: counted events per ad slot.
    virtual int32_t staticFrequency() = 0;
    /// C: counted events per cross-promotion slot.
    virtual int32_t crossPromoFrequency() = 0;
};

} // namespace nxad
