#pragma once

/// The royal bundle: a one-time offer of power-ups, the hat "hat4" (worn at once)
/// and the end of ads. Bought once, kept in the bool preference "royalbundle".

bool isRoyalBundleBought();
/// Clears the bought flag only; what was granted stays.
void resetRoyalBundleBought();
/// Grants the bundle once: false, changing nothing, when it was already bought.
/// A restore (restoreOnly) gives back the hat and the end of ads, not the power-ups.
bool grantRoyalBundle(bool restoreOnly);
