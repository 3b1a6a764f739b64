#pragma once

#include "nxkit/core/Url.h"

namespace NX3::AutoDismissWebViews {

/// Stand-in for the in-application browser until the application frame has
/// windows: logs the page it would show. http and https pages take the browser
/// variant, file pages the plain web view; any other scheme is refused.
bool present(const Url& url);

/// Stand-in for handing an http or https address to another application: logs it.
bool openExternally(const Url& url);

} // namespace NX3::AutoDismissWebViews
