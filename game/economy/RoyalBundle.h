#pragma once

/// The royal bundle: a one-time offer of power-ups, the hat "hat4" (worn at once)
/// and the end of ads. Bought once, kept in the bool preference "royalbundle".

/// Whether the bundle exists in this build: not in the no-ads edition.
bool isRoyalBundleAvailable();
/// Whether its popup may be offered now: at most five showings, the first at once,
/// each later one more than three days after the last. Reads no bought flag.
bool shouldShowRoyalBundle();
/// The same rule at `now` (wall-clock seconds).
bool shouldShowRoyalBundleAt(double now);
/// Counts a showing of the popup at `now`; callers record before they show it.
void recordRoyalBundleShowing(double now);

bool isRoyalBundleBought();
/// Clears the bought flag only; what was granted stays.
void resetRoyalBundleBought();
/// Grants the bundle once: false, changing nothing, when it was already bought.
/// A restore (restoreOnly) gives back the hat and the end of ads, not the power-ups.
bool grantRoyalBundle(bool restoreOnly);
