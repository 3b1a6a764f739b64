#pragma once

#include "nxkit/platform/ios/Prop.h"

#include <string>

namespace HockeyAppInternal {

/// What the crash-report service needs of the framework: the stored user id and the log file.
class IFrameworkDependantStuff {
public:
    virtual ~IFrameworkDependantStuff() = default;
    virtual void setUserId(const std::string& id) = 0;
    virtual std::string getUserId() = 0;
    virtual std::string getLogFilePath() = 0;
};

/// The user id lives in the preferences under "HockeyAppUserIdKey"; the crash log
/// is "HockeyAppLogs" in the caches folder.
class FrameworkDependantStuff : public IFrameworkDependantStuff {
public:
    /// Stores the id and writes the preferences at once.
    void setUserId(const std::string& id) override;
    std::string getUserId() override;
    std::string getLogFilePath() override;

private:
    Prop<std::string> m_userId {"HockeyAppUserIdKey"};
};

} // namespace HockeyAppInternal
