#pragma once

#include "nxkit/core/RGBAColor.h"
#include "nxkit/ui/Shader.h"

/// A texture tinted by one colour (the uniform u_color); the mask variant
/// discards fragments whose tinted alpha is below 0.04, so they write neither
/// colour nor stencil.
class TexturedShader : public Shader {
public:
    /// The plain (false) or the mask variant (true); the first call builds both.
    static TexturedShader* getInstance(bool mask);

    /// Does nothing and returns null: textured programs come from `initWithMask`.
    TexturedShader* init() override;
    TexturedShader* initWithMask(bool mask);
    const char* className() const override { return "TexturedShader"; }

    /// Sends the tint the way the program declares it: here the colour uniform.
    virtual void sendColor(const RGBAColor& color);

    int32_t positionAttribute = -1;
    int32_t texCoordAttribute = -1;
    int32_t textureUniform = -1;
    /// The colour uniform here; the colour attribute in `ColoredTexturedShader`.
    int32_t colorLocation = -1;
    int32_t transformUniform = -1;

protected:
    void findLocations() override;
};
