#pragma once

/// Build switches kept with the product widgets: fixed at build time, read on
/// every call. Main thread only.

/// Development behaviour (level-editor source, level picker, development
/// preference defaults, debug overlay): off in this build.
bool isDebugEnabled();

/// The mission configuration section and the free-to-play local notifications: on.
bool areFreeToPlayFeaturesEnabled();

/// Tests only: makes `isDebugEnabled` answer `enabled` until set back to false.
void setDebugEnabledForTesting(bool enabled);
