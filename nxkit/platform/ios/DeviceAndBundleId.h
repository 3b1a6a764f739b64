#pragma once

class ZString;

namespace ZNative {

/// The device identifier (DeviceUUID) and the bundle identifier joined as
/// "%1_%2", autoreleased: this device's key among the cloud's device entries.
ZString* getDeviceAndBundleId();

} // namespace ZNative
