/*
 * Makes a picture waver below a level line by cutting it into horizontal rows and moving each
 * sideways by a sine of its depth. update advances the phase, and both drawing paths share
 * rowEdges and rowShift, so they ripple alike. drawTexture gathers the rows in one vertex buffer
 * and shifts their texture coordinates, while drawElement draws the element again for each row
 * under a scissor box. After a lost GL context rebuildBuffers has to run, because a non-zero
 * buffer name is taken as usable.
 */
#include "game/effects/WaterDrawer.h"

#include "game/effects/WaterLook.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TexturedShader.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace {

// The stride, the texture coordinate offset and the vertex count in drawTexture all rest on this
// layout of two position floats, then two texture floats.
const int32_t kFloatsPerVertex = 4;

void addVertex(std::vector<float>& out, float x, float y, float s, float t)
{
    out.insert(out.end(), {x, y, s, t});
}

/// Scissors the band from top to bottom (design y); bands measured from one common bottom meet without a gap
/// of rounding between them.
void scissorBand(float left, float width, float top, float bottom, float screenBottom)
{
    // Boxes reaching 100 and 70 above the screen's bottom leave a band 30 high that starts at 70;
    // glScissor counts y upwards from the bottom.
    const ScissorBox from = scissorBoxForRect(left, top, width, screenBottom - top);
    const ScissorBox to = scissorBoxForRect(left, bottom, width, screenBottom - bottom);
    // Rounding must not yield a negative height, which GL rejects as an error.
    glScissor(from.x, from.y + to.height, from.width, std::max(0, from.height - to.height));
}

} // namespace

// the buffer is made at the first draw, where a GL context is sure to exist
WaterDrawer::WaterDrawer() = default;

WaterDrawer::~WaterDrawer()
{
    // A drawer that never drew a texture has no buffer and makes no GL call here.
    if (m_vertexBuffer) {
        GLuint name = m_vertexBuffer;
        glDeleteBuffers(1, &name);
    }
}

void WaterDrawer::rebuildBuffers()
{
    // The old name is overwritten without being deleted, so this is for when no live buffer is
    // held.
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_vertexBuffer = name;
}

void WaterDrawer::update(float delta)
{
    // The phase is in radians: at 2.5 per second the wave repeats about every 2.5 seconds.
    m_phase += waterLook().rippleSpeed * delta;
}

float WaterDrawer::rowShift(float y, float level) const
{
    const WaterLook& look = waterLook();
    if (y < level)
        return 0.0f;
    // With a wavelength of 64, an amplitude of 3 and phase 0, a row 16 below the line is a quarter
    // wave down and shifts by the full 3 pixels.
    return look.rippleAmplitude * std::sin(2.0f * static_cast<float>(M_PI) * (y - level) / look.rippleWavelength + m_phase);
}

std::vector<float> WaterDrawer::rowEdges(float level) const
{
    const float bottom = ScreenSizeMgr::getScreenBottomRight().y;
    const int32_t rows = waterLook().rippleRows;
    std::vector<float> edges;
    // The bound is inclusive, giving one more edge than rows: 24 rows over 480 pixels make 25
    // edges, 20 apart. A level at the bottom makes all edges equal.
    for (int32_t i = 0; i <= rows; ++i)
        edges.push_back(level + (bottom - level) * static_cast<float>(i) / static_cast<float>(rows));
    return edges;
}

void WaterDrawer::drawTexture(FramebufferTexture2D* texture, float level)
{
    if (!texture)
        return;
    // The draw below uses the GL name directly, so a texture without one, or with pixels still to
    // upload, is bound first.
    if (texture->glName == Texture2D::kNoName || texture->needsUpload)
        texture->bind(false);
    const Vector topLeft = texture->screenQuad[0];
    const Vector bottomRight = texture->screenQuad[2];
    const float w = bottomRight.x - topLeft.x;
    const float h = bottomRight.y - topLeft.y;
    if (w <= 0.0f || h <= 0.0f)
        return;
    // the texture's rows are stored bottom-up
    auto t = [&](float y) { return 1.0f - (y - topLeft.y) / h; };
    auto strip = [&](float top, float bottom, float shift) {
        // The strip's corners stay put and the sampling moves the opposite way: a shift of 3 on a
        // width of 600 gives -0.005, which shows the picture 3 pixels further right. At the sides
        // the coordinates run past 0 or 1, where the texture's wrap mode decides.
        const float s = -shift / w;
        addVertex(m_vertices, topLeft.x, top, s, t(top));
        addVertex(m_vertices, bottomRight.x, top, 1.0f + s, t(top));
        addVertex(m_vertices, bottomRight.x, bottom, 1.0f + s, t(bottom));
        addVertex(m_vertices, topLeft.x, top, s, t(top));
        addVertex(m_vertices, bottomRight.x, bottom, 1.0f + s, t(bottom));
        addVertex(m_vertices, topLeft.x, bottom, s, t(bottom));
    };
    m_vertices.clear();
    // A level above or below the picture is pulled to its edge, so either every row ripples or the
    // whole picture is one unshifted strip.
    const float line = std::clamp(level, topLeft.y, bottomRight.y);
    if (line > topLeft.y)
        strip(topLeft.y, line, 0.0f);
    const std::vector<float> edges = rowEdges(line);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        // Rows without height are skipped, as when the line lies at the bottom.
        if (edges[i + 1] > edges[i])
            strip(edges[i], edges[i + 1], rowShift(edges[i], line));
    }
    if (m_vertices.empty())
        return;
    if (!m_vertexBuffer)
        rebuildBuffers();

    TexturedShader* shader = TexturedShader::getInstance(false);
    Shader::use(shader);
    if (!shader->program)
        return;
    shader->sendColor(TransformStack::instance.currentColor());
    const Matrix3 transform = TransformStack::instance.currentTransform();
    glUniformMatrix3fv(shader->transformUniform, 1, GL_FALSE, transform.m);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The rows move with the phase, so the whole buffer is filled anew at each draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)), m_vertices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glVertexAttribPointer(static_cast<GLuint>(shader->positionAttribute), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(static_cast<GLuint>(shader->positionAttribute));
    glVertexAttribPointer(static_cast<GLuint>(shader->texCoordAttribute), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(static_cast<GLuint>(shader->texCoordAttribute));
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    glUniform1i(shader->textureUniform, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size() / kFloatsPerVertex));
    glDisableVertexAttribArray(static_cast<GLuint>(shader->positionAttribute));
    glDisableVertexAttribArray(static_cast<GLuint>(shader->texCoordAttribute));
    // With a buffer left bound, later code that passes plain memory pointers would have them read
    // as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void WaterDrawer::drawElement(BaseElement* element, float level)
{
    if (!element)
        return;
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    const float line = std::clamp(level, topLeft.y, bottomRight.y);
    const std::vector<float> edges = rowEdges(line);
    const float width = bottomRight.x - topLeft.x;
    glEnable(GL_SCISSOR_TEST);
    // The part above the line is drawn once, unshifted; the loop then covers the rest.
    scissorBand(topLeft.x, width, topLeft.y, line, bottomRight.y);
    element->draw();
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        scissorBand(topLeft.x, width, edges[i], edges[i + 1], bottomRight.y);
        // Only the contents move: the scissor band stays in place while the matrix shifts the
        // element under it. The element is drawn once per row, so its cost grows with the row
        // count.
        TransformStack::instance.pushMatrix();
        TransformStack::instance.translate(rowShift(edges[i], line), 0.0f);
        element->draw();
        TransformStack::instance.popMatrix();
    }
    // Switches the test off whatever its state was before, so this should not be called inside
    // another clip.
    glDisable(GL_SCISSOR_TEST);
}
