#pragma once

#include <cstdint>

namespace NX3 {

/// Numbers the application's sessions across launches.
class ISessionWatcher {
public:
    virtual ~ISessionWatcher() = default;
    /// The number of the current (last started) session; 0 before the first.
    virtual int64_t getSessionNumber() = 0;
    /// Stored at the storage's next save.
    virtual void setSessionNumber(int64_t number) = 0;
};

} // namespace NX3
