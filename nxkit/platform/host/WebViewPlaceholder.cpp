#include "nxkit/platform/host/WebViewPlaceholder.h"

#include "nxkit/core/IOBuffer.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/platform/host/HostWebView.h"
#include "nxkit/text/FreeTypeFace.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace NX3::Host {

namespace {

constexpr float kGrey = 0.2f;
constexpr float kBoxGrey = 0.4f;
/// Text height as a share of the shorter side of the view.
constexpr float kTextShare = 0.035f;

/// Coverage of one line of text, one byte a pixel, rows from the top.
struct TextBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> coverage;
};

// Keeps one face and rebuilds it when the size changes, so a returned pointer is good only until a
// call with another size. Null when the font file cannot be read; the next call then tries again.
FreeTypeFace* faceOfSize(float pixelSize)
{
    static std::unique_ptr<FreeTypeFace> face;
    if (face && face->getPixelSize() == pixelSize)
        return face.get();
    face.reset();
    std::ifstream file(findFontFile("sans-serif"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    // The face reads from this in-memory copy, so the file need not stay open.
    auto stream = std::make_shared<IOBuffer>();
    stream->write(bytes.data(), bytes.size());
    face = std::make_unique<FreeTypeFace>(stream, 0, pixelSize);
    return face->hasFace() ? face.get() : nullptr;
}

/// Printable ASCII, enough for an address; other bytes show as "?".
bool loadCharacter(FreeTypeFace& face, char c)
{
    // The lower bound is exclusive, so a space shows as "?" too. Where char is signed, bytes from
    // 0x80 up are negative and fail the same test.
    return face.loadGlyph(face.getCharIndex(c > 0x20 && c < 0x7f ? static_cast<uint32_t>(c) : '?'));
}

/// Plain left-to-right glyphs.
TextBitmap rasterize(const std::string& text, float pixelSize)
{
    TextBitmap bitmap;
    FreeTypeFace* face = faceOfSize(pixelSize);
    if (!face)
        return bitmap;
    const float ascender = face->getPixelAscender();
    bitmap.height = static_cast<int32_t>(std::ceil(face->getPixelHeight()));
    float width = 0.0f;
    // The first pass only adds up advances, because the bitmap must have its width before glyphs
    // are copied into it.
    for (char c : text) {
        if (loadCharacter(*face, c))
            width += face->advance;
    }
    // The extra column leaves room for rounding. Empty text therefore gives width 1, which
    // drawText treats as nothing to draw.
    bitmap.width = static_cast<int32_t>(std::ceil(width)) + 1;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    float pen = 0.0f;
    for (char c : text) {
        if (!loadCharacter(*face, c))
            continue;
        // The pen keeps its fraction and is rounded per glyph, so errors do not add up: advances
        // of 7.4 put glyphs at 0, 7 and 15.
        const int32_t left = static_cast<int32_t>(std::lround(pen)) + face->bitmapLeft;
        // bitmapTop counts upwards from the baseline while rows count downwards: with ascender 20
        // and bitmapTop 14 the glyph starts at row 6.
        const int32_t top = static_cast<int32_t>(std::lround(ascender)) - face->bitmapTop;
        for (uint32_t row = 0; face->bitmapBuffer && row < face->bitmapRows; ++row) {
            const uint8_t* source = face->bitmapRow(row);
            const int32_t y = top + static_cast<int32_t>(row);
            for (uint32_t column = 0; y >= 0 && y < bitmap.height && column < face->bitmapWidth; ++column) {
                const int32_t x = left + static_cast<int32_t>(column);
                // Glyphs may reach past their advance or the line height; what falls outside is
                // clipped, not written beyond the buffer.
                if (x >= 0 && x < bitmap.width) {
                    uint8_t& target = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
                    // Where neighbouring glyphs overlap, the stronger coverage stays, so an empty
                    // pixel of one does not erase the other.
                    target = std::max(target, source[column]);
                }
            }
        }
        pen += face->advance;
    }
    return bitmap;
}

void fillRect(float x, float y, float width, float height, float grey, float alpha)
{
    const float points[8] = {x, y, x + width, y, x + width, y + height, x, y + height};
    // premultiplied, as the blend function below expects
    drawSolidVertices(points, 4, GL_TRIANGLE_FAN, RGBAColor{grey * alpha, grey * alpha, grey * alpha, alpha});
}

/// A bar from (x1, y1) to (x2, y2), thickness pixels wide.
void fillBar(float x1, float y1, float x2, float y2, float thickness, float alpha)
{
    const float length = std::hypot(x2 - x1, y2 - y1);
    // The bar's normal, scaled to half the thickness. From (0, 0) to (10, 0) with thickness 2 it
    // is (0, 1), giving corners at y 1 and -1. The two ends must differ, as the length is a
    // divisor.
    const float nx = -(y2 - y1) / length * thickness * 0.5f;
    const float ny = (x2 - x1) / length * thickness * 0.5f;
    const float points[8] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
    drawSolidVertices(points, 4, GL_TRIANGLE_FAN, RGBAColor{alpha, alpha, alpha, alpha});
}

void drawText(const std::string& text, const HostWebView& view, float alpha)
{
    const float shorter = std::min(view.width(), view.height());
    // A view 600 pixels on its shorter side gets text 21 pixels high.
    const TextBitmap bitmap = rasterize(text, std::round(shorter * kTextShare));
    if (bitmap.width <= 1 || bitmap.height <= 0)
        return;
    // The same coverage goes into all four channels, which makes premultiplied white.
    std::vector<uint8_t> rgba(bitmap.coverage.size() * 4);
    for (size_t i = 0; i < bitmap.coverage.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, bitmap.coverage[i]);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL ES 2.0 samples textures whose sides are not powers of two only without mipmaps and
    // with clamped edges, and text can have any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // a long address shrinks to fit the view
    const float scale = std::min(1.0f, view.width() * 0.9f / static_cast<float>(bitmap.width));
    // Both sides use one scale, so the letters keep their shape: a 720 pixel line in a 400 pixel
    // view is halved to 360.
    const float w = static_cast<float>(bitmap.width) * scale;
    const float h = static_cast<float>(bitmap.height) * scale;
    const float x = (view.width() - w) * 0.5f;
    const float y = (view.height() - h) * 0.5f;
    const float points[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    const float texCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    // Alpha goes into the colour channels as well, because the texels are premultiplied.
    TransformStack::instance.pushColor(alpha, alpha, alpha, alpha);
    drawTexturedVertices(points, texCoords, 4, GL_TRIANGLE_FAN, texture, false);
    TransformStack::instance.popColor();
    glDeleteTextures(1, &texture);
}

void drawPlaceholder(const HostWebView& view)
{
    const float alpha = std::min(view.alpha(), 1.0f);
    // Painted from back to front: background, address, then the close box, which covers the text
    // if they meet.
    fillRect(0.0f, 0.0f, view.width(), view.height(), kGrey, alpha);
    drawText(view.address(), view, alpha);
    float x = 0.0f;
    float y = 0.0f;
    float side = 0.0f;
    view.closeBox(x, y, side);
    fillRect(x, y, side, side, kBoxGrey, alpha);
    // For a box of side 50 the cross runs from 15 to 35 in both directions, with bars 4 pixels
    // thick.
    const float inset = side * 0.3f;
    fillBar(x + inset, y + inset, x + side - inset, y + side - inset, side * 0.08f, alpha);
    fillBar(x + side - inset, y + inset, x + inset, y + side - inset, side * 0.08f, alpha);
}

} // namespace

void drawWebViewPlaceholders(int32_t width, int32_t height)
{
    std::vector<HostWebView*> visible;
    for (HostWebView* view : HostWebView::liveViews()) {
        if (view->isVisible())
            visible.push_back(view);
    }
    // Leaves before any GL state is touched; the sizes are also divisors further down.
    if (visible.empty() || width <= 0 || height <= 0)
        return;
    // Geometry still batched belongs to the frame underneath, so it must go out before blending,
    // viewport and matrices change.
    flushDrawBatch();
    GLState* gl = GLState::current();
    uint32_t source = GL_ONE;
    uint32_t destination = GL_ONE_MINUS_SRC_ALPHA;
    gl->getBlendFactors(&source, &destination);
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    gl->setBlendEnabled(true);
    gl->setBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, width, height);
    // pixels, top left at (0, 0), over whatever the frame's layout was
    TransformStack& stack = TransformStack::instance;
    const Matrix3 base = stack.baseMatrix;
    // Maps pixels to clip space with y flipped: at width 800, x 0 becomes -1 and x 800 becomes 1,
    // while y 0 becomes 1 and y at full height -1.
    stack.baseMatrix = Matrix3::translation(-1.0f, 1.0f)
        * Matrix3::scaling(2.0f / static_cast<float>(width), -2.0f / static_cast<float>(height));
    stack.pushMatrix();
    stack.setTopMatrix(Matrix3::identity());
    // List order puts the last view on top, the same one catchWebViewTouch asks first.
    for (HostWebView* view : visible)
        drawPlaceholder(*view);
    stack.popMatrix();
    // From here on the saved values go back, so later drawing finds the state it left.
    stack.baseMatrix = base;
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl->setBlendFunc(source, destination);
    gl->setBlendEnabled(blending);
}

void resizeWebViews(int32_t width, int32_t height)
{
    // Hidden views are resized too, so they have the right size when shown.
    for (HostWebView* view : HostWebView::liveViews())
        view->resize(static_cast<float>(width), static_cast<float>(height));
}

bool catchWebViewTouch(float x, float y)
{
    // a copy: the dismiss a tap posts may destroy the view
    const std::vector<HostWebView*> views = HostWebView::liveViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if ((*view)->isVisible())
            return (*view)->tap(x, y);
    }
    return false;
}

void postPageMessage(const std::string& message)
{
    // No copy is needed, since the loop returns right after posting and does not use the iterator
    // again.
    const std::vector<HostWebView*>& views = HostWebView::liveViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if ((*view)->isInHierarchy()) {
            (*view)->postMessage(message);
            return;
        }
    }
}

} // namespace NX3::Host
