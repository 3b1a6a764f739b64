#pragma once

#include "nxkit/ui/Shader.h"

/// One colour for every fragment, from the uniform u_color.
class SolidShader : public Shader {
public:
    /// Built on first call.
    static SolidShader* getInstance();

    SolidShader* init() override;
    const char* className() const override { return "SolidShader"; }

    int32_t positionAttribute = -1;
    int32_t colorUniform = -1;
    int32_t transformUniform = -1;

protected:
    void findLocations() override;
};
