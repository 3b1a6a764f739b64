/*
 * Wires the crash logger to its file, its signal handlers and the stored user id. Construction
 * does all the wiring, in an order that has the folder and path ready before a signal can be
 * caught; registerService decides whether that happens at all. The user id is held twice, in the
 * preferences behind m_stuff and in the process-wide delegate.
 */
#include "nxkit/platform/ios/HockeyApp.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/CrashSignals.h"
#include "nxkit/platform/ios/HockeyAppLogger.h"
#include "nxkit/platform/ios/HockeyappDelegate.h"

namespace NX3 {

namespace {

const char kTag[] = "Hockeyapp";

// Outlives the service: the signal handlers may still ask for it at exit.
HockeyappDelegate& delegate()
{
    static HockeyappDelegate* instance = new HockeyappDelegate();
    return *instance;
}

} // namespace

HockeyApp::HockeyApp(std::shared_ptr<HockeyAppInternal::IFrameworkDependantStuff> stuff,
    const std::string& liveIdentifier, const std::string& betaIdentifier)
    : m_stuff(std::move(stuff))
{
    // only a reporting service would use them; none is linked on this platform
    (void)liveIdentifier;
    (void)betaIdentifier;
    HockeyAppLogger& logger = HockeyAppLogger::instance();
    logger.addMessage(LogLevel::Trace, kTag, "Hockeyapp manager created.");
    const std::string path = m_stuff->getLogFilePath();
    // at crash time there is no making folders
    FileSystemHelpers::createParentDirectories(path);
    logger.setFilePath(path);
    // Comes after setFilePath, so a crash right after this line already finds its path. The logger
    // passed as context is a function-local static, so the pointer does not depend on this
    // object's lifetime.
    Host::installCrashSignalHandlers({&logger, &HockeyAppLogger::crashHandler});
    delegate().userId = m_stuff->getUserId();
    const std::string previous = delegate().applicationLogForCrashManager();
    if (!previous.empty())
        log(LogLevel::Info, LogTags::HockeyApp, "A crash log of %1 bytes from an earlier run is in %2.", previous.size(), path);
}

HockeyApp::~HockeyApp()
{
    HockeyAppLogger::instance().addMessage(LogLevel::Trace, kTag, "Hockeyapp manager destroyed.");
}

void HockeyApp::setUserId(const std::string& id)
{
    // Both copies change together: the stored one seeds the delegate in the next run's
    // constructor, the delegate's serves this run.
    m_stuff->setUserId(id);
    delegate().userId = id;
}

void HockeyApp::registerService(Services& services, const std::string& liveIdentifier, const std::string& betaIdentifier)
{
    // Returns before anything is constructed, so without a live identifier this call installs no
    // signal handlers and sets no log path.
    if (liveIdentifier.empty())
        return;
    if (betaIdentifier.empty())
        log(LogLevel::Warning, LogTags::HockeyApp, "Unspecified application debug identifier.");
    services.set<IHockeyApp>(std::make_shared<HockeyApp>(
        std::make_shared<HockeyAppInternal::FrameworkDependantStuff>(), liveIdentifier, betaIdentifier));
}

} // namespace NX3
