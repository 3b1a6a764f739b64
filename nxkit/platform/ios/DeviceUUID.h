#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// The device identifier: a random UUID in upper-case canonical text, kept in
/// "device-id" of the application-data folder (mode 0600) so it survives restarts.
class DeviceUUID {
public:
    /// The identifier, read or created once per process and then served from memory.
    static const std::string& getUUID();

    /// While set, a new identifier's bits come from it (a repeatable run's random source, so its saved files repeat);
    /// otherwise from /dev/urandom.
    static inline std::function<uint32_t()> randomSource;

    /// A new random version-4 UUID text (8-4-4-4-12 upper-case hex digits).
    static std::string createNewUUID();

    /// The identifier stored at path; when it is missing or not a UUID text, a
    /// new one written there. Storage failures are logged and give an identifier
    /// valid for this process only.
    static std::string loadOrCreate(const std::string& path);

    /// True for exactly 36 characters of upper-case hex digits with hyphens at 8, 13, 18, 23.
    static bool isUUIDText(const std::string& text);
};
