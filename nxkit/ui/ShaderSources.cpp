/*
 * Holds the stock GLSL stages as constant strings, to be paired into programs: a varying that a
 * fragment stage reads has to be written by the vertex stage linked with it. Attributes and
 * uniforms are looked up by name from the shader classes, so a name changed here has to change
 * there too.
 */
#include "nxkit/ui/ShaderSources.h"

// The 1 appended to the position lets the third column of the 3 x 3 matrix act as a translation.
const char* const ShaderSources::kPlainVertex =
    "#version 100\nattribute vec2 a_position;\nattribute vec2 a_texCoord;\nuniform   mat3 u_transform;\n"
    "varying vec2 v_texCoord;\nvoid main()\n{\nconst float one = 1.0;\n"
    "gl_Position = vec4(u_transform * vec3(a_position, one), one);\nv_texCoord = a_texCoord;\n}";

const char* const ShaderSources::kColoredVertex =
    "#version 100\nattribute vec2 a_position;\nattribute lowp vec4 a_color;\nattribute vec2 a_texCoord;\n"
    "uniform   mat3 u_transform;\nvarying lowp vec4 v_color;\nvarying vec2 v_texCoord;\nvoid main()\n{\n"
    "const float one = 1.0;\ngl_Position = vec4(u_transform * vec3(a_position, one), one);\nv_color = a_color;\n"
    "v_texCoord = a_texCoord;\n}";

const char* const ShaderSources::kSolidFragment =
    "#version 100\nprecision mediump float;\nuniform vec4 u_color;\nvoid main()\n{\ngl_FragColor = u_color;\n}";

const char* const ShaderSources::kColoredFragment =
    "#version 100\nprecision mediump float;\nvarying vec4 v_color;\nvoid main()\n{\ngl_FragColor = v_color;\n}";

// The test runs on the tinted alpha, so a strong fade through u_color can discard whole images.
const char* const ShaderSources::kTexturedFragment =
    "#version 100\nprecision mediump float;\n#define NO_MASK\nvarying vec2 v_texCoord;\nuniform lowp vec4 u_color;\n"
    "uniform sampler2D u_texture;\nvoid main()\n{\ngl_FragColor = texture2D(u_texture,v_texCoord)*u_color;\n"
    "#ifdef MASK\nif (gl_FragColor.a < 0.04)\ndiscard;\n#endif\n}";

const char* const ShaderSources::kColoredTexturedFragment =
    "#version 100\nprecision mediump float;\nvarying lowp vec4 v_color;\nvarying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\nvoid main()\n{\ngl_FragColor = texture2D(u_texture,v_texCoord)*v_color;\n}";
