#pragma once

namespace NX3::Events {

/// Posted by the resource manager when a font resource finished loading; texts lay out again,
/// since a font they fell back from may now exist.
struct FontResourceLoaded { };

} // namespace NX3::Events
