#pragma once

#include "nxkit/platform/ios/HockeyAppFrameworkStuff.h"

#include <memory>
#include <string>

namespace NX3 {

class Services;

/// The crash-report service.
class IHockeyApp {
public:
    virtual ~IHockeyApp() = default;
    virtual void setUserId(const std::string& id) = 0;
};

/// Points the process's crash logger at the crash log file and catches fatal
/// signals, so a crash leaves the last log lines there. Reports are not uploaded
/// on this platform and the identifiers are never logged.
class HockeyApp : public IHockeyApp {
public:
    HockeyApp(std::shared_ptr<HockeyAppInternal::IFrameworkDependantStuff> stuff, const std::string& liveIdentifier,
        const std::string& betaIdentifier);
    ~HockeyApp() override;
    HockeyApp(const HockeyApp&) = delete;
    HockeyApp& operator=(const HockeyApp&) = delete;

    void setUserId(const std::string& id) override;

    /// Registers the service under IHockeyApp; nothing when the live identifier is
    /// empty (the default build), a warning when only the beta one is.
    static void registerService(Services& services, const std::string& liveIdentifier, const std::string& betaIdentifier);

private:
    std::shared_ptr<HockeyAppInternal::IFrameworkDependantStuff> m_stuff;
};

} // namespace NX3
