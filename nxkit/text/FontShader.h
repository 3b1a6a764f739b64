#pragma once

#include "nxkit/ui/ColoredTexturedShader.h"

namespace NX {

/// Draws glyph quads from the atlas: the page's coverage byte (a luminance texel) scales the
/// vertex colour, alpha included, so the result is premultiplied. Same five locations as the
/// coloured textured shader.
class FontShader : public ColoredTexturedShader {
public:
    /// The one font shader of the process, built on first call.
    static FontShader* getInstance();

    FontShader* init() override;
    const char* className() const override { return "FontShader"; }

    static const char* const fragmentSource;
};

} // namespace NX
