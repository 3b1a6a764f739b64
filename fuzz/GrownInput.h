#pragma once

// Small inputs that grow into large ones, so a run reaches the readers' bounds without multi-megabyte
// inputs. Byte 0 picks the reader in its low seven bits, bytes 1 and 2 a repeat count (up to 65,535, or
// with byte 0's top bit set that many times 256, so a fragment grows past 16 MiB), bytes 3 and 4 the
// lengths of a head and a fragment that follow; the input is the head, the fragment repeated, then the rest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct GrownInput {
    uint8_t pick = 0;
    size_t repeat = 0;
    std::string fragment;
    /// The head, the fragment repeated up to `cap` bytes, then the rest.
    std::string grown;
};

/// Null for an input shorter than its five bytes or longer than 4 KB.
inline std::optional<GrownInput> growInput(const uint8_t* data, size_t size, size_t cap)
{
    if (size < 5 || size > 4096)
        return std::nullopt;
    GrownInput input;
    input.pick = data[0] & 0x7F;
    input.repeat = (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) << ((data[0] & 0x80) ? 8 : 0);
    const std::string rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const std::string head = rest.substr(0, data[3]);
    input.fragment = rest.substr(head.size(), data[4]);
    const std::string tail = rest.substr(head.size() + input.fragment.size());
    const size_t total = std::min(input.fragment.size() * input.repeat, cap);
    input.grown = head;
    input.grown.reserve(head.size() + total + tail.size());
    for (size_t added = 0; !input.fragment.empty() && added + input.fragment.size() <= total; added += input.fragment.size())
        input.grown += input.fragment;
    input.grown += tail;
    return input;
}
