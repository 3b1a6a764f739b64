#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "nxkit/text/FormattedText.h"
#include "nxkit/text/TextAttribute.h"

namespace NX3 {

class IFontResource;
class Services;

/// Turns bracket markup into formatted text. Tags: [#rgb..] colour, [@rgb..] shadow colour,
/// [l] [r] [c] alignment, [h] and [/h] first and second font, [f:name] a font by name,
/// [i:N] embedded element N, [o:X:Y] offset, [s:X:Y] scale in percent. A tag that does not
/// parse stays in the text as written. Made for one parse.
class TextMarkupParser {
public:
    /// `services` may be empty (named fonts are then ignored); so may `secondFont`.
    TextMarkupParser(std::shared_ptr<Services> services, std::shared_ptr<IFontResource> firstFont,
        std::shared_ptr<IFontResource> secondFont);

    void setAlignment(TextAlignment alignment);
    void setColor(glm::vec4 color);
    void parse(const std::u32string& markup);

    const FormattedText& getResult() const { return result; }
    /// The attribute the markup left set at its end.
    const TextAttribute& getAttribute() const { return attribute; }

private:
    bool parseTag(const char32_t* tag, size_t length);
    bool parseColorTag(const char32_t* digits, size_t count, glm::vec4& target);
    bool parseAlignmentTag(char32_t letter);
    bool parseFontTag(const char32_t* name, size_t length);
    bool parseElementTag(const char32_t* digits, size_t count);
    bool parseOffsetTag(const char32_t* text, size_t length);
    bool parseScaleTag(const char32_t* text, size_t length);
    void attributeChanged();

    std::shared_ptr<Services> services;
    std::shared_ptr<IFontResource> firstFont;
    std::shared_ptr<IFontResource> secondFont;
    TextAttribute attribute;
    FormattedText result;
};

} // namespace NX3
