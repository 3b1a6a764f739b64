#pragma once

class ZDictionary;

/// Achievement progress in the cloud: "PREFS_ACHIEVEMENT__<identifier>" holds
/// the percentage. Every key with that prefix is merged and applied, also one
/// of an achievement this version does not register, so none is ever lost.
class Mok2CloudAchievements {
public:
    static constexpr char kPrefix[] = "PREFS_ACHIEVEMENT__";

    /// Every registered achievement's stored percentage (0 when none).
    ZDictionary* collect();
    /// The larger percentage of each achievement key on either side; the cloud's on a tie.
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud);
    /// Stores each achievement key's percentage (at most 100), then reports the stored progress.
    void apply(ZDictionary* merged);
};
