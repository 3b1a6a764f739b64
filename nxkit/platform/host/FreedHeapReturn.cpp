#include "nxkit/platform/host/FreedHeapReturn.h"

#include <malloc.h>

namespace NX3::Host {

namespace {

// under these, blocks are many and short-lived: a system call each would cost more than the pages
constexpr int kMappedBlockBytes = 64 * 1024;
constexpr int kTrimmedTopBytes = 64 * 1024;

} // namespace

void returnFreedHeapPromptly()
{
    // setting either fixes both: glibc then no longer moves them with what is freed
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimmedTopBytes);
}

} // namespace NX3::Host
