#pragma once

#include "nxkit/core/Url.h"

#include <string>

namespace NX3::AutoDismissWebViews {

/// Stand-in for the in-application browser until the application frame has
/// windows: logs the page it would show and keeps it as the shown page, over
/// any page shown before. http and https pages take the browser variant, file
/// pages the plain web view; any other scheme is refused. Main thread only.
bool present(const Url& url);

/// Closes the shown page, as its "Done" button does; nothing when none is shown.
/// Also runs when the application will suspend, so nobody comes back to a stale page.
void dismiss();

/// The address of the shown page; empty when none is shown.
std::string shownPage();

/// Stand-in for handing an http or https address to another application: logs it.
bool openExternally(const Url& url);

} // namespace NX3::AutoDismissWebViews
