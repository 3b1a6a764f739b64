#pragma once

#include <cstddef>

// Freed small blocks kept per thread, a bounded number of each size class, for objects made and dropped
// by the hundred (a document's nodes, a map's nodes). The C library's own per-thread cache keeps seven
// of a size; past that its frees and the next allocations take the slow paths.
namespace NX3::SmallBlockCache {

/// The largest block the cache keeps; larger ones go straight to the global allocator.
inline constexpr std::size_t kMaxBlockBytes = 256;

/// False under the address checker, which sees a freed object's reuse only when every block goes back at once.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepsBlocks = false;
#else
inline constexpr bool kKeepsBlocks = true;
#endif
#else
inline constexpr bool kKeepsBlocks = true;
#endif

/// A block of at least `size` bytes, not cleared.
void* allocate(std::size_t size);
/// Gives back a block from allocate() of the same `size`.
void release(void* block, std::size_t size) noexcept;

/// A standard allocator over the cache, for the small containers such objects hold.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(SmallBlockCache::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SmallBlockCache::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace NX3::SmallBlockCache
