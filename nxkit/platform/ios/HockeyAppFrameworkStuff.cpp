/*
 * Keeps the user id in a preference property and derives the log path from the caches folder; the
 * path is only composed here, the folder is not created.
 */
#include "nxkit/platform/ios/HockeyAppFrameworkStuff.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"

namespace HockeyAppInternal {

void FrameworkDependantStuff::setUserId(const std::string& id)
{
    m_userId.set(id, true);
}

std::string FrameworkDependantStuff::getUserId()
{
    return m_userId.get();
}

std::string FrameworkDependantStuff::getLogFilePath()
{
    return NX3::FileSystemHelpers::appendPath(NX3::applicationCacheFolder(), "HockeyAppLogs");
}

} // namespace HockeyAppInternal
