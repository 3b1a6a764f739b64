/*
 * Accepts font files by extension and opens them as FreeTypeFont objects, passing each one the
 * scale the reader was constructed with.
 */
#include "nxkit/text/FreeTypeFontReader.h"

#include <algorithm>
#include <array>

#include "nxkit/text/FreeTypeFont.h"

namespace NX3 {

FreeTypeFontReader::FreeTypeFontReader(float scale)
    : scale(scale)
{
}

bool FreeTypeFontReader::canRead(const std::string& extension) const
{
    // Built once, on the first call. The count must match the list: a larger count would leave
    // null pointers at the end, and comparing a string with null is undefined.
    static const std::array<const char*, 15> extensions = { "afm", "bdf", "cff", "cid", "fnt", "fon", "pcf", "pfa",
        "pfb", "pfm", "pfr", "ofm", "otf", "ttf", "ttc" };
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* known) { return extension == known; });
}

std::shared_ptr<IFont> FreeTypeFontReader::createFont(std::shared_ptr<IFontTextureManager> textureManager,
    const std::shared_ptr<IInputStream>& stream, const FreeTypeFontDescription& description)
{
    return std::make_shared<FreeTypeFont>(std::move(textureManager), stream, description, scale);
}

} // namespace NX3
