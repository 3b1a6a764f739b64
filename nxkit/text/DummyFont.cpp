/*
 * Answers each glyph request with the shared font itself and glyph 0, ignoring the character.
 */
#include "nxkit/text/DummyFont.h"

namespace NX3 {

const std::shared_ptr<DummyFont> DummyFont::sharedInstance = std::make_shared<DummyFont>();

DummyFont::DummyFont()
    : AbstractFont(nullptr)
{
}

GlyphRef DummyFont::getGlyph(uint32_t)
{
    return { self(), 0 };
}

} // namespace NX3
