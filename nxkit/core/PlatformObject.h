#pragma once

#include <memory>

namespace NX3 {

/// Strong reference to an object that only the platform layer understands (a root view
/// controller, launch options, an application object). Opaque to the core; the platform layer
/// that makes it knows its real type.
using PlatformObject = std::shared_ptr<void>;

} // namespace NX3
