#pragma once

class ZDictionary;

/// Achievement progress in the cloud: "PREFS_ACHIEVEMENT__<identifier>" holds
/// the percentage. Every key with that prefix is merged and applied, also one
/// of an achievement this version does not register, so none is ever lost.
class Mok2CloudAchievements {
public:
    static constexpr char kPrefix[] = "PREFS_ACHIEVEMENT__";

    /// Every registered achievement's stored percentage (0 when none), and this device's stored percentage of each
    /// achievement key of `alsoKeysOf` (the cloud's): achievements register when first used, so one the cloud holds
    /// may not be registered yet in this run while its progress is stored here all the same.
    ZDictionary* collect(ZDictionary* alsoKeysOf = nullptr);
    /// The larger percentage of each achievement key on either side; the cloud's on a tie.
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud);
    /// Stores each achievement key's percentage (at most 100), then reports the stored progress.
    void apply(ZDictionary* merged);
};
