/*
 * Collects the triangles of all registered rope drawers into two shared arrays and sends them to
 * GL in one call. Registering a drawer switches off its own drawing, so its rope is not drawn
 * twice. The draw pass also does the clean-up, emptying the slots of drawers whose rope is gone.
 */
#include "game/effects/BungeeBatch.h"

#include "game/effects/Bungee.h"
#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

#include <vector>

BungeeBatch* BungeeBatch::create()
{
    auto* batch = new BungeeBatch();
    batch->init();
    batch->autorelease();
    return batch;
}

BungeeBatch* BungeeBatch::init()
{
    BaseElement::init();
    m_drawers = (new ZArray<Bungee>())->initWithCapacity(10);
    m_drawers->growthStep = 10;
    return this;
}

void BungeeBatch::dealloc()
{
    if (m_drawers)
        m_drawers->release();
    m_drawers = nullptr;
    BaseElement::dealloc();
}

void BungeeBatch::add(Bungee* drawer)
{
    if (!drawer)
        return;
    drawer->setBatched(true);
    m_drawers->addObject(drawer);
}

int32_t BungeeBatch::getDrawerCount() const
{
    return m_drawers->nonNullCount;
}

void BungeeBatch::draw()
{
    preDraw();
    std::vector<float> vertices;
    std::vector<float> colors;
    for (int32_t i = 0; i < m_drawers->count(); ++i) {
        Bungee* drawer = m_drawers->objectAtIndex(i);
        // The slot is emptied in place, so the other drawers keep their indices during the loop;
        // hence the null checks and the use of nonNullCount.
        if (drawer && !drawer->getRope())
            m_drawers->setObjectAtIndex(nullptr, i);
        else if (drawer)
            drawer->appendTriangles(b2Vec2(drawX, drawY), vertices, colors);
    }
    if (!vertices.empty())
        drawColoredVertices(vertices.data(), colors.data(), static_cast<int32_t>(vertices.size() / 2), GL_TRIANGLES);
    postDraw();
}
