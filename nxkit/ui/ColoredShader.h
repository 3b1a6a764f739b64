#pragma once

#include "nxkit/ui/Shader.h"

/// A colour per vertex, from the attribute a_color.
class ColoredShader : public Shader {
public:
    /// Built on first call.
    static ColoredShader* getInstance();

    ColoredShader* init() override;
    const char* className() const override { return "ColoredShader"; }

    int32_t positionAttribute = -1;
    int32_t colorAttribute = -1;
    int32_t transformUniform = -1;

protected:
    void findLocations() override;
};
