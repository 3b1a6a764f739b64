/*
 * Creates pooled texts and sends their strings through setMarkup; a caller keeping one beyond the
 * pool must retain it.
 */
#include "nxkit/text/ColoredText.h"

ColoredText* ColoredText::alloc()
{
    return new ColoredText();
}

ColoredText* ColoredText::createWithFontAndString(int64_t font, ZString* string)
{
    ColoredText* text = alloc();
    text->autorelease();
    text->initWithFontAndString(font, string);
    return text;
}

void ColoredText::setString(ZString* string, float maxWidth)
{
    setMarkup(string, maxWidth);
}
