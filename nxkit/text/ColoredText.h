#pragma once

#include "nxkit/text/Text.h"

#include <cstdint>

/// A `Text` whose strings carry colour runs: "[#RRGGBBAA]" switches the colour of the characters
/// after it. The string kept is the plain characters, without the tags.
class ColoredText : public Text {
public:
    /// Constructed, count 1, not initialised.
    static ColoredText* alloc();
    /// Pooled; the font is a loaded font resource's number.
    static ColoredText* createWithFontAndString(int64_t font, ZString* string);

    const char* className() const override { return "ColoredText"; }

    using Text::setString;
    void setString(ZString* string, float maxWidth) override;

protected:
    ColoredText() = default;
};
