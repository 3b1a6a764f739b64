#pragma once

namespace NX3::Host {

/// Has freed heap blocks go back to the system soon: a large block (a decoded picture, a file read whole) is
/// mapped on its own and unmapped when freed, and free space at the top of the heap is trimmed. glibc's own
/// setting raises the mapping threshold after each such free, so that a later picture's pixels stay resident in
/// the heap after they are uploaded.
void returnFreedHeapPromptly();

} // namespace NX3::Host
