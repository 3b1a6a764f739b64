/*
 * Draws primitives at once through OpenGL ES 2, and keeps the stack of scissor clips. Each draw
 * first flushes the quads a batch has collected, then takes the transform from TransformStack,
 * selects a shader, points its attributes at the caller's arrays and ends in drawArrays, which
 * decides about blending. The shape helpers only build points and hand them to drawSolidVertices.
 * Extension lookup and Bezier evaluation stand apart from this path.
 */
#include "nxkit/ui/GLDrawing.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/ColoredShader.h"
#include "nxkit/ui/ColoredTexturedShader.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/DrawStats.h"
#include "nxkit/ui/OpaqueDrawScope.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/SolidShader.h"
#include "nxkit/ui/TextureOpacity.h"
#include "nxkit/ui/TexturedShader.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

void setTransform(int32_t location, const Matrix3& matrix)
{
    // OpenGL ES 2 cannot transpose on upload, so the matrix has to be stored column by column.
    glUniformMatrix3fv(location, 1, GL_FALSE, matrix.m);
}

void enableArray(int32_t location, int32_t size, const float* data)
{
    // GL keeps only the pointer and reads the floats during glDrawArrays, so the array must live
    // until then. The stride of 0 means tightly packed values. With an array buffer bound, the
    // pointer would be taken as an offset into it.
    glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, 0, data);
    glEnableVertexAttribArray(static_cast<GLuint>(location));
}

void disableArray(int32_t location)
{
    // An array left enabled could make a later draw read memory that has since been freed.
    glDisableVertexAttribArray(static_cast<GLuint>(location));
}

bool isOpaqueColor(const RGBAColor& color)
{
    return color.a >= 1.0f;
}

FragmentAlpha solidAlpha(const RGBAColor& color)
{
    if (isOpaqueColor(color))
        return FragmentAlpha::Opaque;
    // All four parts must be zero. A colour with alpha 0 but red 0.5 counts as Mixed, because some
    // blend functions would still add its red to the pixel.
    const bool clear = color.a <= 0.0f && color.r <= 0.0f && color.g <= 0.0f && color.b <= 0.0f;
    return clear ? FragmentAlpha::Clear : FragmentAlpha::Mixed;
}

FragmentAlpha opaqueOrMixed(bool opaque)
{
    return opaque ? FragmentAlpha::Opaque : FragmentAlpha::Mixed;
}

bool allColorsOpaque(const float* colors, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // Colours are four floats per vertex with alpha last, so vertex 2 has its alpha at index
        // 11. One translucent vertex is enough, since alpha is interpolated across the primitive.
        if (colors[4 * i + 3] < 1.0f)
            return false;
    }
    return true;
}

// the one glDrawArrays of every primitive: unblended when every fragment is opaque, left out when none would
// change a pixel, and counted
void drawArrays(const float* points, int32_t count, uint32_t mode, const Matrix3& transform, FragmentAlpha alpha)
{
    // The scope has to stay alive until after glDrawArrays, as it holds the blending choice for
    // this draw. A skipped draw returns before it is counted.
    const OpaqueDrawScope scope(alpha);
    if (scope.skips())
        return;
    DrawStats::instance().countDraw(points, count, mode, transform, scope.blends());
    glDrawArrays(mode, 0, count);
}

void drawTexturedArrays(const float* points, const float* texCoords, int32_t count, uint32_t mode, uint32_t texture,
                        TexturedShader* shader, bool opaque)
{
    // Quads collected earlier must reach the screen first, or this draw would end up underneath
    // them.
    drawCollectedQuads();
    const Matrix3 transform = TransformStack::instance.currentTransform();
    const RGBAColor color = TransformStack::instance.currentColor();
    Shader::use(shader);
    // No array is enabled yet, so leaving here needs no clean-up.
    if (!shader->program || count <= 0)
        return;
    // once, as the program declares it: a uniform, or a constant attribute
    shader->sendColor(color);
    enableArray(shader->positionAttribute, 2, points);
    enableArray(shader->texCoordAttribute, 2, texCoords);
    setTransform(shader->transformUniform, transform);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The sampler reads texture unit 0, while glBindTexture acts on the active unit, so unit 0 has
    // to be the active one.
    glUniform1i(shader->textureUniform, 0);
    // Both factors must be opaque. An opaque texture under a stack colour with alpha 0.5 is still
    // Mixed.
    drawArrays(points, count, mode, transform, opaqueOrMixed(opaque && isOpaqueColor(color)));
    disableArray(shader->positionAttribute);
    disableArray(shader->texCoordAttribute);
}

// Colour comes from the vertices alone. Unlike drawTexturedArrays, this does not read the current
// colour of the stack.
void drawColoredTexturedArrays(const float* points, const float* colors, const float* texCoords, int32_t count,
                               uint32_t texture, uint32_t mode, TexturedShader* shader, bool opaque)
{
    drawCollectedQuads();
    const Matrix3 transform = TransformStack::instance.currentTransform();
    Shader::use(shader);
    if (!shader->program || count <= 0)
        return;
    enableArray(shader->positionAttribute, 2, points);
    enableArray(shader->colorLocation, 4, colors);
    enableArray(shader->texCoordAttribute, 2, texCoords);
    setTransform(shader->transformUniform, transform);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(shader->textureUniform, 0);
    drawArrays(points, count, mode, transform, opaqueOrMixed(opaque));
    disableArray(shader->positionAttribute);
    disableArray(shader->colorLocation);
    disableArray(shader->texCoordAttribute);
}

} // namespace

// The colour is used exactly as passed; only the transform comes from the stack.
void drawSolidVertices(const float* points, int32_t count, uint32_t mode, const RGBAColor& color)
{
    drawCollectedQuads();
    SolidShader* shader = SolidShader::getInstance();
    const Matrix3 transform = TransformStack::instance.currentTransform();
    Shader::use(shader);
    if (!shader->program || count <= 0)
        return;
    enableArray(shader->positionAttribute, 2, points);
    glUniform4f(shader->colorUniform, color.r, color.g, color.b, color.a);
    setTransform(shader->transformUniform, transform);
    drawArrays(points, count, mode, transform, solidAlpha(color));
    disableArray(shader->positionAttribute);
}

void drawPolygonOutline(const float* points, int32_t count, const RGBAColor& color)
{
    drawSolidVertices(points, count, GL_LINE_LOOP, color);
}

void drawSolidPolygonWithOutline(const float* points, int32_t count, const RGBAColor& outline, const RGBAColor& fill)
{
    // The fill goes first so that the outline stays visible on top. The triangle fan starts at the
    // first point, so it fills a convex polygon correctly but may spill outside a concave one.
    drawSolidVertices(points, count, GL_TRIANGLE_FAN, fill);
    drawSolidVertices(points, count, GL_LINE_LOOP, outline);
}

void drawLine(float x1, float y1, float x2, float y2, const RGBAColor& color)
{
    const float points[4] = {x1, y1, x2, y2};
    drawSolidVertices(points, 2, GL_LINES, color);
}

void drawRectOutline(float x, float y, float width, float height, const RGBAColor& color)
{
    // The corners follow the perimeter, because the line loop joins neighbours and closes the last
    // one to the first.
    const float points[8] = {x, y, x + width, y, x + width, y + height, x, y + height};
    drawSolidVertices(points, 4, GL_LINE_LOOP, color);
}

// Writes two floats per segment, so out must hold 2 * segments values and segments must be
// positive. The starting point is not repeated at the end. Four segments with radius 10 around the
// origin give about (10, 0), (0, 10), (-10, 0) and (0, -10).
void ellipsePoints(int32_t segments, float centerX, float centerY, float radiusX, float radiusY, float* out)
{
    const float step = static_cast<float>(2.0 * M_PI / segments);
    float angle = 0.0f;
    for (int32_t i = 0; i < segments; ++i) {
        out[2 * i] = std::cos(angle) * radiusX + centerX;
        out[2 * i + 1] = std::sin(angle) * radiusY + centerY;
        angle += step;
    }
}

void drawCircleOutline(int32_t segments, float centerX, float centerY, float radius, const RGBAColor& color)
{
    // Zero would divide by zero in ellipsePoints, and a negative count would become a huge vector
    // size.
    if (segments <= 0)
        return;
    std::vector<float> points(static_cast<size_t>(segments) * 2);
    ellipsePoints(segments, centerX, centerY, radius, radius, points.data());
    drawSolidVertices(points.data(), segments, GL_LINE_LOOP, color);
}

void drawFilledEllipse(int32_t segments, float centerX, float centerY, float radiusX, float radiusY, const RGBAColor& color)
{
    if (segments <= 0)
        return;
    std::vector<float> points(static_cast<size_t>(segments) * 2);
    ellipsePoints(segments, centerX, centerY, radiusX, radiusY, points.data());
    // The fan turns around the first rim point and needs no centre point, which works because an
    // ellipse is convex.
    drawSolidVertices(points.data(), segments, GL_TRIANGLE_FAN, color);
}

void drawFilledCircle(int32_t segments, float centerX, float centerY, float radius, const RGBAColor& color)
{
    drawFilledEllipse(segments, centerX, centerY, radius, radius, color);
}

void drawQuad(const Quad2D& positions, bool filled)
{
    // outline order: top-left, top-right, bottom-right, bottom-left
    const Vector* c = positions.corners;
    // Quad2D holds the bottom-left corner at index 2 and the bottom-right at 3, so the two are
    // swapped here. In stored order the outline would cross itself.
    const float points[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[3].x, c[3].y, c[2].x, c[2].y};
    drawSolidVertices(points, 4, filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, TransformStack::instance.currentColor());
}

void drawFilledRect(float x, float y, float width, float height, const RGBAColor& color)
{
    TransformStack& stack = TransformStack::instance;
    // drawQuad takes its colour from the stack, so the colour is pushed for that one call. The pop
    // below must match it, or later draws would be tinted.
    stack.pushColor(color.r, color.g, color.b, color.a);
    Quad2D quad;
    quad.corners[0] = Vector{x, y};
    quad.corners[1] = Vector{x + width, y};
    quad.corners[2] = Vector{x, y + height};
    quad.corners[3] = Vector{x + width, y + height};
    drawQuad(quad, true);
    stack.popColor();
}

void drawColoredVertices(const float* points, const float* colors, int32_t count, uint32_t mode)
{
    drawCollectedQuads();
    ColoredShader* shader = ColoredShader::getInstance();
    const Matrix3 transform = TransformStack::instance.currentTransform();
    Shader::use(shader);
    if (!shader->program || count <= 0)
        return;
    enableArray(shader->positionAttribute, 2, points);
    enableArray(shader->colorAttribute, 4, colors);
    setTransform(shader->transformUniform, transform);
    // Every vertex alpha is checked, and a single one below 1 keeps blending on.
    drawArrays(points, count, mode, transform, opaqueOrMixed(allColorsOpaque(colors, count)));
    disableArray(shader->positionAttribute);
    disableArray(shader->colorAttribute);
}

void drawTexturedVertices(const float* points, const float* texCoords, int32_t count, uint32_t mode, uint32_t texture,
                          bool mask)
{
    // Only the part of the texture that the coordinates cover has to be opaque for the draw to go
    // unblended.
    drawTexturedArrays(points, texCoords, count, mode, texture, TexturedShader::getInstance(mask), areTexCoordsOpaque(texture, texCoords, count));
}

// another program may make any fragment transparent
void drawTexturedVerticesWithShader(const float* points, const float* texCoords, int32_t count, uint32_t mode,
                                    uint32_t texture, TexturedShader* shader)
{
    drawTexturedArrays(points, texCoords, count, mode, texture, shader, false);
}

void drawColoredTexturedVertices(const float* points, const float* colors, const float* texCoords, int32_t count,
                                 uint32_t texture, uint32_t mode, TexturedShader* shader)
{
    // another program may make any fragment transparent
    if (shader) {
        drawColoredTexturedArrays(points, colors, texCoords, count, texture, mode, shader, false);
        return;
    }
    // Without a custom shader the result is opaque only if both the sampled texture area and every
    // vertex colour are.
    drawTintedTriangles(points, colors, texCoords, count, texture,
                        areTexCoordsOpaque(texture, texCoords, count) && allColorsOpaque(colors, count), mode);
}

// The caller vouches for opaque. If it is true while a texel or vertex is translucent, blending is
// left off and the transparency is lost.
void drawTintedTriangles(const float* points, const float* colors, const float* texCoords, int32_t count,
                         uint32_t texture, bool opaque, uint32_t mode)
{
    drawColoredTexturedArrays(points, colors, texCoords, count, texture, mode, ColoredTexturedShader::getInstance(),
                              opaque);
}

// Turns a rectangle in design units, measured from the top, into pixels measured from the bottom
// as glScissor expects. With both scales 2, no margins, an available height of 800 and viewportY
// 0, the rectangle (10, 20, 100, 50) gives x 20, y 800 - (40 + 100) = 660, width 200 and height
// 100. The casts cut fractions off.
ScissorBox scissorBoxForRect(float x, float y, float width, float height)
{
    const float sx = ScreenSizeMgr::scaleX;
    const float sy = ScreenSizeMgr::scaleY;
    const ScreenSizeMgr::AnchorRect margins =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    const float viewportTop = ScreenSizeMgr::availableHeight + ScreenSizeMgr::viewportY;
    ScissorBox box;
    box.x = static_cast<int32_t>(sx * (margins.left + x));
    box.y = static_cast<int32_t>(viewportTop - ((margins.top + y) * sy + sy * height));
    box.width = static_cast<int32_t>(sx * width);
    box.height = static_cast<int32_t>(sy * height);
    return box;
}

namespace {

/// The boxes of the clips pushed so far, innermost last; main thread only.
std::vector<ScissorBox>& scissorStack()
{
    static std::vector<ScissorBox> stack;
    return stack;
}

ScissorBox intersectBoxes(const ScissorBox& a, const ScissorBox& b)
{
    ScissorBox box;
    box.x = std::max(a.x, b.x);
    box.y = std::max(a.y, b.y);
    // Spans 0 to 100 and 60 to 150 overlap from 60 with width 40. Boxes that do not touch get size
    // 0, which clips everything, where a negative size would be a GL error.
    box.width = std::max(0, std::min(a.x + a.width, b.x + b.width) - box.x);
    box.height = std::max(0, std::min(a.y + a.height, b.y + b.height) - box.y);
    return box;
}

/// The box within the innermost pushed clip; GL refuses negative sizes.
ScissorBox enclosedBox(float x, float y, float width, float height)
{
    ScissorBox box = scissorBoxForRect(x, y, width, height);
    // Negative sizes are cleared here as well, because with an empty stack no intersection follows
    // to do it.
    box.width = std::max(0, box.width);
    box.height = std::max(0, box.height);
    if (!scissorStack().empty())
        box = intersectBoxes(box, scissorStack().back());
    return box;
}

void applyScissorBox(const ScissorBox& box)
{
    glScissor(box.x, box.y, box.width, box.height);
}

} // namespace

// quads collected before a clip changes are drawn under the clip they were collected in
void setScissorRect(float x, float y, float width, float height)
{
    // Changes only the box. It neither enables the scissor test nor touches the stack, so the next
    // push or pop replaces this box.
    drawCollectedQuads();
    applyScissorBox(enclosedBox(x, y, width, height));
}

void pushScissorRect(float x, float y, float width, float height)
{
    drawCollectedQuads();
    const ScissorBox box = enclosedBox(x, y, width, height);
    // The stored box is already cut to all the outer clips, so the last entry alone describes the
    // current clip and a pop can apply it directly.
    scissorStack().push_back(box);
    glEnable(GL_SCISSOR_TEST);
    applyScissorBox(box);
}

void popScissorRect()
{
    drawCollectedQuads();
    std::vector<ScissorBox>& stack = scissorStack();
    // An extra pop on an empty stack is tolerated and just turns the test off.
    if (!stack.empty())
        stack.pop_back();
    if (stack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    applyScissorBox(stack.back());
}

ScissorBox currentScissorBox()
{
    // Reports pushed clips only; a box from setScissorRect does not appear here.
    return scissorStack().empty() ? ScissorBox{} : scissorStack().back();
}

bool isGLExtensionSupported(const char* name)
{
    // read once a context answers, then kept for the process
    static std::vector<std::string>* extensions = nullptr;
    if (!extensions) {
        const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // Without a current context there is no list. Nothing is stored then, so a later call asks
        // again.
        if (!list)
            return false;
        extensions = new std::vector<std::string>();
        std::istringstream words(list);
        std::string word;
        while (std::getline(words, word, ' ')) {
            if (!word.empty())
                extensions->push_back(word);
        }
    }
    for (const std::string& extension : *extensions) {
        // Whole names are compared, so a name that is only the beginning of a longer extension
        // does not match. The name must not be null here; the ZString overload checks for that.
        if (extension == name)
            return true;
    }
    return false;
}

bool isGLExtensionSupported(const ZString* name)
{
    return name && isGLExtensionSupported(name->getUtf8String().c_str());
}

Vector bezierPoint(const Vector* points, int32_t count, float t)
{
    // A curve needs at least two points; fewer give a default vector, even when there is one
    // point.
    if (count < 2)
        return Vector{};
    // The passes overwrite their input, so they work on a copy and leave the caller's points
    // alone.
    std::vector<Vector> level(points, points + count);
    // each pass replaces n points by the n - 1 points between neighbours
    for (int32_t n = count; n >= 2; --n) {
        for (int32_t i = 0; i + 1 < n; ++i) {
            // Working in place is possible because entry i + 1 is read before the next step
            // overwrites it. With x values 0, 10 and 40 and t 0.5, the first pass gives 5 and 25
            // and the second gives 15, the point on the curve.
            level[i].x = (1.0f - t) * level[i].x + t * level[i + 1].x;
            level[i].y = (1.0f - t) * level[i].y + t * level[i + 1].y;
        }
    }
    return level[0];
}
