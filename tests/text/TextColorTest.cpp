/*
 * Checks how colours are read from hex digits and packed into 32 bits. Tables of named cases drive
 * parseHexColor and packColor, while hexByte is tested directly with a good and a bad digit pair.
 */
#include "nxkit/text/TextColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct HexColorCase {
    const char* name;
    std::u32string digits;
    bool valid;
    glm::vec4 color;
};

// Short forms double each digit, so 8 becomes 0x88, and a missing alpha means opaque.
const HexColorCase kHexColorCases[] = {
    { "rgb", U"fff", true, { 1.0f, 1.0f, 1.0f, 1.0f } },
    { "rgba", U"ffff", true, { 1.0f, 1.0f, 1.0f, 1.0f } },
    { "rrggbb", U"ffffff", true, { 1.0f, 1.0f, 1.0f, 1.0f } },
    { "rrggbbaa", U"ffffffff", true, { 1.0f, 1.0f, 1.0f, 1.0f } },
    { "short digits double", U"f80", true, { 1.0f, 0x88 / 255.0f, 0.0f, 1.0f } },
    { "short alpha doubles", U"0008", true, { 0.0f, 0.0f, 0.0f, 0x88 / 255.0f } },
    { "upper case", U"FF8000", true, { 1.0f, 0x80 / 255.0f, 0.0f, 1.0f } },
    { "long alpha", U"00000040", true, { 0.0f, 0.0f, 0.0f, 0x40 / 255.0f } },
    { "extra hashes dropped", U"##fff", true, { 1.0f, 1.0f, 1.0f, 1.0f } },
    { "hash kept below four", U"#ff", false, {} },
    { "two digits", U"ff", false, { 0.0f, 0.0f, 0.0f, 1.0f } },
    { "five digits", U"fffff", false, { 0.0f, 0.0f, 0.0f, 1.0f } },
    { "empty", U"", false, { 0.0f, 0.0f, 0.0f, 1.0f } },
    { "bad digit", U"ffg", false, {} },
};

TEST(TextColor, ParsesHexColors)
{
    for (const auto& c : kHexColorCases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so the parser has to set the flag for the
        // check to pass.
        bool valid = !c.valid;
        const glm::vec4 color = NX3::parseHexColor(c.digits.data(), c.digits.size(), valid);
        EXPECT_EQ(c.valid, valid);
        const bool badLength = c.digits.size() != 3 && c.digits.size() != 4 && c.digits.size() != 6 && c.digits.size() != 8;
        // A wrong length must still give opaque black, so its colour is compared; for a bad digit
        // in a valid length just the flag is checked.
        if (!c.valid && !badLength) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(c.color[k], color[k]) << "component " << k;
        }
    }
}

TEST(TextColor, HexByteCountsBadDigitsAsZero)
{
    bool valid = true;
    EXPECT_EQ(0xA5, NX3::hexByte(U"a5", valid));
    EXPECT_TRUE(valid);
    // The bad x counts as 0 and the 5 is still used, giving 0x05.
    EXPECT_EQ(0x05, NX3::hexByte(U"x5", valid));
    EXPECT_FALSE(valid);
}

struct PackCase {
    const char* name;
    glm::vec4 color;
    uint32_t packed;
};

const PackCase kPackCases[] = {
    { "half rounds away from zero", { 1.0f, 0.5f, 0.0f, 1.0f }, 0xFF0080FFu },
    { "byte order r g b a", { 1.0f / 255, 2.0f / 255, 3.0f / 255, 4.0f / 255 }, 0x04030201u },
    { "clamped", { 2.0f, -1.0f, 0.0f, 1.0f }, 0xFF0000FFu },
    { "not a number is zero", { NAN, 0.0f, 0.0f, 1.0f }, 0xFF000000u },
};

TEST(TextColor, PacksColorsAsBytes)
{
    for (const auto& c : kPackCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.packed, NX3::packColor(c.color));
    }
}

} // namespace
