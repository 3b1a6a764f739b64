#pragma once

class ZString;

namespace NX3 {

/// The string of that name, made once and kept for the life of the process: a reader that asks for the
/// same few attribute names for each of a large document's elements makes no string per lookup.
/// Thread-safe; the table is never destroyed, so its strings stay reachable.
const ZString* internedKey(const char* name);

} // namespace NX3
