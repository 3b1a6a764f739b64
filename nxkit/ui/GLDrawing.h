#pragma once

#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/Quad2D.h"

#include <cstdint>

class TexturedShader;
class ZString;

/// Drawing primitives over OpenGL ES 2.0, in design units through the
/// transform stack's current transform. Points are (x, y) float pairs,
/// texture coordinates (s, t) pairs, colours four floats per vertex. GL
/// thread only. Textured quads and batching are in DrawBatch.h; inside an
/// open batch each of these first draws the quads it collected.

// one colour, used as given (not multiplied by the current colour)
void drawSolidVertices(const float* points, int32_t count, uint32_t mode, const RGBAColor& color);
void drawPolygonOutline(const float* points, int32_t count, const RGBAColor& color);
void drawSolidPolygonWithOutline(const float* points, int32_t count, const RGBAColor& outline, const RGBAColor& fill);
void drawLine(float x1, float y1, float x2, float y2, const RGBAColor& color);
void drawRectOutline(float x, float y, float width, float height, const RGBAColor& color);
void drawCircleOutline(int32_t segments, float centerX, float centerY, float radius, const RGBAColor& color);
void drawFilledEllipse(int32_t segments, float centerX, float centerY, float radiusX, float radiusY, const RGBAColor& color);
void drawFilledCircle(int32_t segments, float centerX, float centerY, float radius, const RGBAColor& color);

// the current colour
/// Filled as a fan, or as an outline.
void drawQuad(const Quad2D& positions, bool filled);
/// The colour multiplied by the current colour.
void drawFilledRect(float x, float y, float width, float height, const RGBAColor& color);

// per vertex and textured
/// Per-vertex colours, not multiplied by the current colour.
void drawColoredVertices(const float* points, const float* colors, int32_t count, uint32_t mode);
/// Tinted by the current colour; the mask variant drops nearly transparent fragments.
void drawTexturedVertices(const float* points, const float* texCoords, int32_t count, uint32_t mode, uint32_t texture,
                          bool mask);
void drawTexturedVerticesWithShader(const float* points, const float* texCoords, int32_t count, uint32_t mode,
                                    uint32_t texture, TexturedShader* shader);
/// Per-vertex tints, not multiplied by the current colour; the default shader
/// is `ColoredTexturedShader`.
void drawColoredTexturedVertices(const float* points, const float* colors, const float* texCoords, int32_t count,
                                 uint32_t texture, uint32_t mode, TexturedShader* shader = nullptr);
/// The default shader's draw of vertices whose opacity the caller knows (the draw batch, quad by quad): opaque
/// says every fragment is, texture and colours alike, and lets the draw skip blending.
void drawTintedTriangles(const float* points, const float* colors, const float* texCoords, int32_t count,
                         uint32_t texture, bool opaque, uint32_t mode);

/// The points of a circle or ellipse, starting at angle 0: 2 × segments floats.
void ellipsePoints(int32_t segments, float centerX, float centerY, float radiusX, float radiusY, float* out);

/// A scissor box in GL's pixels, y from the bottom.
struct ScissorBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
/// The box of a design-unit rectangle under the current screen layout.
ScissorBox scissorBoxForRect(float x, float y, float width, float height);
/// glScissor of that box, within the innermost pushed box; the caller
/// switches GL_SCISSOR_TEST.
void setScissorRect(float x, float y, float width, float height);
/// Clips to the rectangle within the enclosing pushed one and switches the
/// test on, so clips nest. Every push is matched by a pop.
void pushScissorRect(float x, float y, float width, float height);
/// The enclosing box again, or the test off once none is left.
void popScissorRect();
/// The box in force while clips are pushed; empty (all zero) when none is.
ScissorBox currentScissorBox();

/// Whether GL_EXTENSIONS lists the name exactly. The list is read once, on
/// the first call that finds it.
bool isGLExtensionSupported(const char* name);
bool isGLExtensionSupported(const ZString* name);

/// de Casteljau; (0, 0) for fewer than two points.
Vector bezierPoint(const Vector* points, int32_t count, float t);
