#pragma once

class ZString;

/// The application's own facts and its way out.
namespace ZNative {

/// The short version string of the application ("1.0.0").
ZString* getAppVersion();
/// Leaves the application through the frame loop's normal quit path, headless too: the preferences are written.
void exitApplication();
/// Whether the platform's cloud key-value store can be used (see CloudStorage::isAvailable).
bool isCloudKeyValueStoreAvailable();

} // namespace ZNative
