#pragma once

#include "nxkit/ui/TexturedShader.h"

/// A texture tinted by a colour per vertex (the attribute a_color).
class ColoredTexturedShader : public TexturedShader {
public:
    /// Built on first call.
    static ColoredTexturedShader* getInstance();

    ColoredTexturedShader* init() override;
    const char* className() const override { return "ColoredTexturedShader"; }

    /// One colour for every vertex: the colour attribute's array off and a
    /// constant attribute value.
    void sendColor(const RGBAColor& color) override;

protected:
    void findLocations() override;
};
