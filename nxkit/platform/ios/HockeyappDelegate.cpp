/*
 * Hands the crash reporter whatever text the process-wide HockeyAppLogger reads back.
 */
#include "nxkit/platform/ios/HockeyappDelegate.h"

#include "nxkit/platform/ios/HockeyAppLogger.h"

std::string HockeyappDelegate::applicationLogForCrashManager() const
{
    return NX3::HockeyAppLogger::instance().readLog();
}
