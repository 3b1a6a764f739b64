#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace NX {

/// Kerning pairs of a bitmap font, served as a TrueType "kern" table (version 0, one
/// format 0 subtable, big-endian) for the shaping engine.
class KerningTable {
public:
    /// The 16-bit subtable length limits a table to this many pairs.
    static constexpr size_t kMaxPairs = 10918;

    /// Keeps the first amount given for a pair; drops the built bytes in every case.
    /// Returns false when the pair was not added (already there, or the table is full).
    bool addPair(uint32_t first, uint32_t second, int16_t amount);
    /// The table bytes, built now when they were dropped.
    const uint8_t* getBytes(size_t& length);

private:
    void build();

    /// (first glyph << 16 | second glyph) -> amount.
    std::map<uint32_t, int16_t> pairs;
    /// Whole 8-byte words; empty until built.
    std::vector<uint8_t> bytes;
    size_t length = 0;
};

} // namespace NX
