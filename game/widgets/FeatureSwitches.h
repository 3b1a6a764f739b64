#pragma once

/// Build switches kept with the product widgets: fixed at build time, read on
/// every call. Main thread only.

/// Development behaviour (level-editor source, level picker, development
/// preference defaults, debug overlay): off in this build.
bool isDebugEnabled();

/// The edition: free to play, not premium. Premium-only behaviour (no ads, whole packs loaded) is off.
bool isPremiumEdition();
/// The negation of `isPremiumEdition`: missions, free-to-play notifications and offers are on.
bool isFreeToPlayEdition();

/// Tests only: makes `isDebugEnabled` answer `enabled` until set back to false.
void setDebugEnabledForTesting(bool enabled);
