#pragma once

#include "nxkit/core/Log.h"

namespace NX3 {

/// The log's main observer: writes each message as one formatted line to the
/// system log, which on this host is the process's standard error.
class IosLogMessagesObserver : public ILogMessagesObserver {
public:
    ~IosLogMessagesObserver() override = default;
    void onMessage(LogLevel level, const std::string& tag, const std::string& message) override;
};

} // namespace NX3
