/*
 * Converts colours between hex text, float components and packed 32-bit values. Parsing goes from
 * parseHexColor through the short or long component helper to hexByte and hexDigit, which share
 * one valid flag that the digit helpers only ever clear, so a single bad digit marks the whole
 * colour.
 */
#include "nxkit/text/TextColor.h"

#include <cmath>

namespace NX3 {

namespace {

uint8_t hexDigit(char32_t character, bool& valid)
{
    if (character >= U'0' && character <= U'9') {
        return static_cast<uint8_t>(character - U'0');
    }
    if (character >= U'a' && character <= U'f') {
        return static_cast<uint8_t>(character - U'a' + 10);
    }
    if (character >= U'A' && character <= U'F') {
        return static_cast<uint8_t>(character - U'A' + 10);
    }
    valid = false;
    return 0;
}

/// One digit stands for a doubled digit: f means ff.
float shortComponent(char32_t digit, bool& valid)
{
    // Digit 8 becomes 88, which is 136, or about 0.533; f gives exactly 1.
    const char32_t doubled[2] = { digit, digit };
    return static_cast<float>(hexByte(doubled, valid) / 255.0);
}

float longComponent(const char32_t* digits, bool& valid)
{
    return static_cast<float>(hexByte(digits, valid) / 255.0);
}

uint32_t packComponent(float component)
{
    const float scaled = std::round(component * 255.0f);
    // written so NaN lands on 0 instead of an undefined conversion
    if (!(scaled > 0.0f)) {
        return 0;
    }
    // The limit is applied before the cast, so a large or infinite component becomes 255.
    return scaled < 255.0f ? static_cast<uint32_t>(scaled) : 255;
}

} // namespace

uint8_t hexByte(const char32_t* characters, bool& valid)
{
    const uint8_t high = hexDigit(characters[0], valid);
    const uint8_t low = hexDigit(characters[1], valid);
    // The digits 4a give 4 * 16 + 10 = 74.
    return static_cast<uint8_t>(high * 16 + low);
}

glm::vec4 parseHexColor(const char32_t* characters, size_t count, bool& valid)
{
    // Sets the flag afresh for each colour; hexByte doesn't, so its direct callers must start it
    // at true.
    valid = true;
    // "#fff" becomes "fff", and "##abc" loses both signs. "#ab" has only three characters and
    // keeps its sign, which then fails as a digit.
    while (count >= 4 && characters[0] == U'#') {
        ++characters;
        --count;
    }
    switch (count) {
    case 3:
    case 4: {
        const float alpha = count == 4 ? shortComponent(characters[3], valid) : 1.0f;
        return { shortComponent(characters[0], valid), shortComponent(characters[1], valid),
            shortComponent(characters[2], valid), alpha };
    }
    case 6:
    case 8: {
        const float alpha = count == 8 ? longComponent(characters + 6, valid) : 1.0f;
        return { longComponent(characters, valid), longComponent(characters + 2, valid),
            longComponent(characters + 4, valid), alpha };
    }
    default:
        valid = false;
        return { 0.0f, 0.0f, 0.0f, 1.0f };
    }
}

uint32_t packColor(glm::vec4 color)
{
    // Opaque red packs to 0xFF0000FF: red in the lowest byte, alpha in the highest.
    return packComponent(color.r) | packComponent(color.g) << 8 | packComponent(color.b) << 16
        | packComponent(color.a) << 24;
}

} // namespace NX3
