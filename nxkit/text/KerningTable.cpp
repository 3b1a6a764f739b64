/*
 * Collects kerning pairs in a sorted map and writes them out as table bytes on demand. addPair
 * drops earlier bytes and getBytes rebuilds them when empty, so a pointer from getBytes holds only
 * until the next addPair.
 */
#include "nxkit/text/KerningTable.h"

#include "nxkit/core/Log.h"

namespace NX {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint16_t value)
{
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value & 0xFF);
}

} // namespace

bool KerningTable::addPair(uint32_t first, uint32_t second, int16_t amount)
{
    bytes.clear();
    length = 0;
    const uint32_t key = (first & 0xFFFF) << 16 | (second & 0xFFFF);
    if (pairs.count(key) != 0) {
        return false;
    }
    if (pairs.size() >= kMaxPairs) {
        NX3::log(NX3::LogLevel::Error, "Text", "Too many kerning pairs: %1 is the most a kern table holds.",
            static_cast<uint32_t>(kMaxPairs));
        return false;
    }
    pairs.emplace(key, amount);
    return true;
}

const uint8_t* KerningTable::getBytes(size_t& outLength)
{
    if (bytes.empty()) {
        build();
    }
    outLength = length;
    return bytes.data();
}

void KerningTable::build()
{
    const size_t n = pairs.size();
    length = 18 + 6 * n;
    // Rounds up to whole 8-byte words: 2 pairs need 30 bytes and get 32, while `length` stays 30.
    bytes.assign((6 * n + 25) / 8 * 8, 0);
    size_t power = 0;
    size_t log2 = 0;
    if (n > 0) {
        power = 1;
        // Finds the largest power of two not above n: 5 pairs give 4 and log2 2, so the search
        // fields become 24, 2 and 6.
        while (power * 2 <= n) {
            power *= 2;
            ++log2;
        }
    }
    put16(bytes, 0, 0);
    put16(bytes, 2, 1);
    put16(bytes, 4, 0);
    put16(bytes, 6, static_cast<uint16_t>(length - 4));
    put16(bytes, 8, 0x0001);
    put16(bytes, 10, static_cast<uint16_t>(n));
    put16(bytes, 12, static_cast<uint16_t>(6 * power));
    put16(bytes, 14, static_cast<uint16_t>(log2));
    put16(bytes, 16, static_cast<uint16_t>(6 * (n - power)));
    size_t at = 18;
    // The map yields ascending keys, the order a binary search over the pairs needs.
    for (const auto& [key, amount] : pairs) {
        put16(bytes, at, static_cast<uint16_t>(key >> 16));
        put16(bytes, at + 2, static_cast<uint16_t>(key & 0xFFFF));
        put16(bytes, at + 4, static_cast<uint16_t>(amount));
        at += 6;
    }
}

} // namespace NX
