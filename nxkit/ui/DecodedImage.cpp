#include "nxkit/ui/DecodedImage.h"

#include <sys/mman.h>
#include <unistd.h>

void DecodedImage::allocate(size_t bytes)
{
    pixels.reset(new uint8_t[bytes]);
    if (bytes < kHugePageAdviceBytes)
        return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(pixels.get());
    const uintptr_t begin = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + bytes) & ~(page - 1);
    // advice only: where the kernel refuses it the pages stay small and nothing else changes
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
