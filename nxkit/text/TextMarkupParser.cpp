#include "nxkit/text/TextMarkupParser.h"

#include <algorithm>

#include "nxkit/core/Services.h"
#include "nxkit/core/Utf8.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/TextColor.h"

namespace NX3 {

namespace {

/// Numbers in offset and scale tags stop growing here, so long digit strings stay finite.
constexpr double NumberLimit = 1000000.0;

bool isDigit(char32_t character)
{
    return character >= U'0' && character <= U'9';
}

/// Reads an optional "-" and decimal digits from `text` up to `end` or the next ":", where `text`
/// is left; false on any other character. An empty number reads 0.
bool readNumber(const char32_t*& text, const char32_t* end, bool allowSign, double& value)
{
    bool negative = false;
    if (allowSign && text < end && *text == U'-') {
        negative = true;
        ++text;
    }
    value = 0.0;
    for (; text < end && *text != U':'; ++text) {
        if (!isDigit(*text)) {
            return false;
        }
        value = std::min(value * 10.0 + static_cast<double>(*text - U'0'), NumberLimit);
    }
    value = negative ? -value : value;
    return true;
}

} // namespace

TextMarkupParser::TextMarkupParser(std::shared_ptr<Services> services, std::shared_ptr<IFontResource> firstFont,
    std::shared_ptr<IFontResource> secondFont)
    : services(std::move(services))
    , firstFont(std::move(firstFont))
    , secondFont(std::move(secondFont))
    , attribute(this->services, this->firstFont)
{
    result.setAttribute(attribute);
}

void TextMarkupParser::setAlignment(TextAlignment alignment)
{
    attribute.alignment = alignment;
    attributeChanged();
}

void TextMarkupParser::setColor(glm::vec4 color)
{
    attribute.color = color;
    attributeChanged();
}

void TextMarkupParser::parse(const std::u32string& markup)
{
    const size_t n = markup.size();
    if (n == 0) {
        result.appendText(U"");
        return;
    }
    // the next "]" is remembered, so a text full of "[" stays linear
    size_t close = 0;
    size_t i = 0;
    while (i < n) {
        if (markup[i] == U'[' && i + 1 < n) {
            if (close != std::u32string::npos && close <= i) {
                close = markup.find(U']', i + 1);
            }
            if (close != std::u32string::npos && parseTag(markup.data() + i + 1, close - i - 1)) {
                i = close + 1;
                continue;
            }
        }
        result.append(markup[i]);
        ++i;
    }
}

bool TextMarkupParser::parseTag(const char32_t* tag, size_t length)
{
    if (length == 0) {
        return false;
    }
    const bool hasArgument = length >= 2 && tag[1] == U':';
    switch (tag[0]) {
    case U'#':
        return parseColorTag(tag + 1, length - 1, attribute.color);
    case U'@':
        return parseColorTag(tag + 1, length - 1, attribute.shadowColor);
    case U'l':
    case U'r':
    case U'c':
        return length == 1 && parseAlignmentTag(tag[0]);
    case U'h':
        if (length != 1) {
            return false;
        }
        attribute.font = firstFont;
        attributeChanged();
        return true;
    case U'/':
        if (length != 2 || tag[1] != U'h') {
            return false;
        }
        if (secondFont) {
            attribute.font = secondFont;
            attributeChanged();
        }
        return true;
    case U'f':
        return hasArgument && length > 2 && parseFontTag(tag + 2, length - 2);
    case U'i':
        return hasArgument && parseElementTag(tag + 2, length - 2);
    case U'o':
        return hasArgument && length > 2 && parseOffsetTag(tag + 2, length - 2);
    case U's':
        return hasArgument && parseScaleTag(tag + 2, length - 2);
    default:
        return false;
    }
}

bool TextMarkupParser::parseColorTag(const char32_t* digits, size_t count, glm::vec4& target)
{
    bool valid = false;
    const glm::vec4 color = parseHexColor(digits, count, valid);
    if (!valid) {
        return false;
    }
    target = color;
    attributeChanged();
    return true;
}

bool TextMarkupParser::parseAlignmentTag(char32_t letter)
{
    attribute.alignment = letter == U'l' ? TextAlignment::Left
        : letter == U'r'                 ? TextAlignment::Right
                                         : TextAlignment::Center;
    attributeChanged();
    return true;
}

bool TextMarkupParser::parseFontTag(const char32_t* name, size_t length)
{
    const std::shared_ptr<IFontProvider> provider = services ? services->get<IFontProvider>() : nullptr;
    if (!provider) {
        return true;
    }
    std::shared_ptr<IFontResource> font = provider->getFontByName(NX::utf32ToUtf8(name, length));
    if (font) {
        attribute.font = std::move(font);
        attributeChanged();
    }
    return true;
}

bool TextMarkupParser::parseElementTag(const char32_t* digits, size_t count)
{
    if (count == 0) {
        return false;
    }
    uint32_t index = 0;
    for (size_t k = 0; k < count; ++k) {
        if (!isDigit(digits[k])) {
            return false;
        }
        index = index * 10 + static_cast<uint32_t>(digits[k] - U'0');
        if (index >= EmbeddedElementCodePointCount) {
            return false;
        }
    }
    result.append(EmbeddedElementFirstCodePoint + index);
    return true;
}

bool TextMarkupParser::parseOffsetTag(const char32_t* text, size_t length)
{
    const char32_t* end = text + length;
    double x = 0.0;
    double y = 0.0;
    if (!readNumber(text, end, true, x)) {
        return false;
    }
    if (text < end && text + 1 < end) {
        ++text;
        if (!readNumber(text, end, true, y) || text != end) {
            return false;
        }
    }
    attribute.offset = { static_cast<float>(x), static_cast<float>(y) };
    attributeChanged();
    return true;
}

bool TextMarkupParser::parseScaleTag(const char32_t* text, size_t length)
{
    const char32_t* end = text + length;
    const char32_t* start = text;
    double x = 0.0;
    double y = 0.0;
    if (!readNumber(text, end, false, x) || text == start || text == end) {
        return false;
    }
    const char32_t* second = ++text;
    if (!readNumber(text, end, false, y) || text == second || text != end) {
        return false;
    }
    attribute.scale = { static_cast<float>(x / 100.0), static_cast<float>(y / 100.0) };
    attributeChanged();
    return true;
}

void TextMarkupParser::attributeChanged()
{
    result.setAttribute(attribute);
}

} // namespace NX3
