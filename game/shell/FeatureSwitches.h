#pragma once

/// Build switches: fixed at build time, read on every call. Main thread only.

/// Development behaviour (level-editor source, level picker, development
/// preference defaults, debug overlay, developer mode): on only in a build
/// configured with -DNX_DEVELOPER_BUILD=ON.
bool isDebugEnabled();

/// The premium edition is the ads-free build profile (`isAdsFreeBuild`): false in the
/// normal build, true in the one compiled with NX_ADS_FREE_BUILD=1 (no ads, whole packs loaded).
bool isPremiumEdition();
/// The negation of `isPremiumEdition`: missions, free-to-play notifications and offers are on.
bool isFreeToPlayEdition();

/// Tests only: makes `isDebugEnabled` answer `enabled` until set back to false.
void setDebugEnabledForTesting(bool enabled);
