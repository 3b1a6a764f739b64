#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace NX3 {

/// A fixed buffer of text that one writer at a time replaces and any thread copies
/// without a lock: a crash writer reads it even when the crashed thread was writing.
/// A copy that overlapped a write is refused instead of handed out torn.
template <size_t Capacity>
class SeqlockText {
public:
    static constexpr size_t kCapacity = Capacity;

    /// Keeps the first Capacity bytes; callers serialise their stores.
    void store(const char* text, size_t length)
    {
        const uint32_t start = m_sequence.load(std::memory_order_relaxed);
        m_sequence.store(start + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        length = std::min(length, Capacity);
        for (size_t i = 0; i < length; ++i)
            m_bytes[i].store(text[i], std::memory_order_relaxed);
        m_length.store(length, std::memory_order_relaxed);
        m_sequence.store(start + 2, std::memory_order_release);
    }

    /// Copies into out (room for Capacity bytes); false when a store ran meanwhile.
    bool load(char* out, size_t& length) const
    {
        const uint32_t before = m_sequence.load(std::memory_order_acquire);
        if (before & 1)
            return false;
        length = std::min(m_length.load(std::memory_order_relaxed), Capacity);
        for (size_t i = 0; i < length; ++i)
            out[i] = m_bytes[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        return m_sequence.load(std::memory_order_relaxed) == before;
    }

private:
    std::atomic<uint32_t> m_sequence {0};
    std::atomic<size_t> m_length {0};
    std::atomic<char> m_bytes[Capacity] {};
};

} // namespace NX3
