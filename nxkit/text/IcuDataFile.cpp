#include "nxkit/text/IcuDataFile.h"

#include <cstring>

#include <unicode/udata.h>
#include <unicode/uvernum.h>
#include <unicode/utypes.h>

namespace NX3 {

namespace {

// Layout of a common data package: a header (size, two magic bytes, the data info), then a table
// of contents: an entry count and per entry the offsets of its name and data from the table start.
constexpr uint64_t MagicOffset = 2;
constexpr uint64_t InfoOffset = 4;
constexpr uint64_t InfoEndianOffset = InfoOffset + 4;
constexpr uint64_t InfoFormatOffset = InfoOffset + 8;
constexpr uint64_t HeaderMinimum = InfoFormatOffset + 4;

uint32_t readUint32(const uint8_t* bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

uint16_t readUint16(const uint8_t* bytes)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

bool isMatchingIcuData(const uint8_t* data, uint64_t size)
{
    if (data == nullptr || size < HeaderMinimum) {
        return false;
    }
    if (data[MagicOffset] != 0xDA || data[MagicOffset + 1] != 0x27 || data[InfoEndianOffset] != U_IS_BIG_ENDIAN
        || std::memcmp(data + InfoFormatOffset, "CmnD", 4) != 0) {
        return false;
    }
    const uint64_t tableStart = readUint16(data);
    if (tableStart + 12 > size) {
        return false;
    }
    const uint8_t* table = data + tableStart;
    const uint64_t tableSize = size - tableStart;
    if (readUint32(table) == 0) {
        return false;
    }
    const uint64_t nameOffset = readUint32(table + 4);
    const char prefix[] = U_ICUDATA_NAME "/";
    const uint64_t prefixLength = sizeof prefix - 1;
    return nameOffset + prefixLength <= tableSize && std::memcmp(table + nameOffset, prefix, prefixLength) == 0;
}

} // namespace NX3
