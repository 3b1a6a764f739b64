#pragma once

#include "nxkit/platform/host/MediationClient.h"

namespace nxad {

/// Writes the mediation SDK's own log lines into the program's log.
class NxAdSupersonicLogObserver : public MediationLogDelegate {
public:
    static NxAdSupersonicLogObserver* instance();
    void sendLog(const std::string& message, int32_t level, int32_t tag) override;
};

} // namespace nxad
