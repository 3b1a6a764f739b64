/*
 * Builds tiny ICU data packages in memory and checks that isMatchingIcuData accepts just the one
 * whose entry name begins with this ICU's own data name. The other cases each spoil one property
 * of that package.
 */
#include "nxkit/text/IcuDataFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unicode/utypes.h>

namespace {

/// A common data package of one entry named `name`: header, table of contents, name.
std::vector<uint8_t> package(const std::string& name, const char* format = "CmnD")
{
    std::vector<uint8_t> bytes(32, 0);
    // Sizes and offsets are copied in the machine's byte order, which the flag at byte 8 declares.
    const uint16_t headerSize = 32;
    std::memcpy(bytes.data(), &headerSize, 2);
    bytes[2] = 0xDA;
    bytes[3] = 0x27;
    bytes[8] = U_IS_BIG_ENDIAN;
    std::memcpy(bytes.data() + 12, format, 4);
    // One entry, its name 12 bytes from the start of the table, directly behind these three words,
    // and its data offset 0.
    const uint32_t table[3] = { 1, 12, 0 };
    bytes.resize(bytes.size() + sizeof table);
    std::memcpy(bytes.data() + 32, table, sizeof table);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

struct DataCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool matches;
};

} // namespace

TEST(IcuDataFile, AcceptsOnlyPackagesOfThisIcu)
{
    std::vector<uint8_t> badMagic = package(U_ICUDATA_NAME "/root.res");
    badMagic[2] = 0;
    std::vector<uint8_t> truncated = package(U_ICUDATA_NAME "/root.res");
    // Keeps the 32-byte header and two table words, so the name offset points past the end.
    truncated.resize(40);
    const DataCase cases[] = {
        { "this version", package(U_ICUDATA_NAME "/root.res"), true },
        { "another version", package("icudt61l/root.res"), false },
        { "not a common package", package(U_ICUDATA_NAME "/root.res", "ResB"), false },
        { "bad magic", badMagic, false },
        { "truncated name", truncated, false },
        { "too short for a header", std::vector<uint8_t>(10, 0), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX3::isMatchingIcuData(c.bytes.data(), c.bytes.size()), c.matches);
    }
    // A null pointer is refused even when the size claims 100 bytes.
    EXPECT_FALSE(NX3::isMatchingIcuData(nullptr, 100));
}
