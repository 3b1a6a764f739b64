#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace NX2 {

/// Registers an `NX3::SessionWatcher` made with `services` as the
/// `NX3::ISessionWatcher` service; the key-value storage and the event bus come first.
void initSessionWatcher(const std::shared_ptr<NX3::Services>& services);

/// Registers a new `NX3::DumbTextLayoutEngine` as the `NX3::ITextLayoutEngine` service; in the
/// text registration it follows the font texture manager and precedes the FreeType font reader.
void initTextLayoutEngine(const std::shared_ptr<NX3::Services>& services);

/// Later in the text registration: when ICU has its data (the data file, or data built into the
/// library), a new `NX3::IcuTextLayoutEngine` replaces the simple engine as the
/// `NX3::ITextLayoutEngine` service; otherwise logs and the simple engine stays.
void initIcuTextLayoutEngine(const std::shared_ptr<NX3::Services>& services);

} // namespace NX2
