/*
 * Keeps a record of the one page on show and logs what a browser would do with it. A non-empty
 * address marks a page as shown; present sets it along with a suspend subscription, and dismiss
 * clears both.
 */
#include "nxkit/platform/ios/AutoDismissWebViews.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Subscription.h"

namespace NX3::AutoDismissWebViews {

namespace {

struct ShownPage {
    std::string address;
    /// Held only while a page is shown, so a later suspend finds nothing to close.
    Subscription onSuspend;
};

ShownPage& shown()
{
    static ShownPage page;
    return page;
}

void show(const Url& url)
{
    ShownPage& page = shown();
    page.address = url.toString();
    // Assigned anew for each page, so the record holds one subscription however many pages follow
    // each other.
    page.onSuspend = getEventBus()->subscribeVoid<Events::ApplicationWillSuspend>([](const Events::ApplicationWillSuspend&) { dismiss(); });
}

} // namespace

bool present(const Url& url)
{
    const std::string& scheme = url.getScheme();
    if (scheme == "http" || scheme == "https") {
        log(LogLevel::Info, LogTags::Network, "Browser view shows [%1].", url.toString());
        show(url);
        return true;
    }
    if (scheme == "file") {
        log(LogLevel::Info, LogTags::Network, "Web view shows [%1].", url.toString());
        show(url);
        return true;
    }
    // A refused address leaves the page shown before in place.
    log(LogLevel::Error, LogTags::Network, "URL [%1] couldn't be opened.", url.toString());
    return false;
}

void dismiss()
{
    ShownPage& page = shown();
    if (page.address.empty())
        return;
    log(LogLevel::Info, LogTags::Network, "Web view of [%1] closed.", page.address);
    page.address.clear();
    // When the application suspends, this runs from within the very handler it unsubscribes. The
    // address is already empty by then, so another dismiss returns early.
    page.onSuspend.unsubscribe();
}

std::string shownPage()
{
    return shown().address;
}

bool openExternally(const Url& url)
{
    log(LogLevel::Info, LogTags::Network, "Opening [%1] outside the application.", url.toString());
    // Reports success for whatever address it gets and leaves the shown page as it was.
    return true;
}

} // namespace NX3::AutoDismissWebViews
