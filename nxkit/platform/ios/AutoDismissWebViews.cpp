#include "nxkit/platform/ios/AutoDismissWebViews.h"

#include "nxkit/core/Log.h"

namespace NX3::AutoDismissWebViews {

bool present(const Url& url)
{
    const std::string& scheme = url.getScheme();
    if (scheme == "http" || scheme == "https") {
        log(LogLevel::Info, LogTags::Network, "Browser view shows [%1].", url.toString());
        return true;
    }
    if (scheme == "file") {
        log(LogLevel::Info, LogTags::Network, "Web view shows [%1].", url.toString());
        return true;
    }
    log(LogLevel::Error, LogTags::Network, "URL [%1] couldn't be opened.", url.toString());
    return false;
}

bool openExternally(const Url& url)
{
    log(LogLevel::Info, LogTags::Network, "Opening [%1] outside the application.", url.toString());
    return true;
}

} // namespace NX3::AutoDismissWebViews
