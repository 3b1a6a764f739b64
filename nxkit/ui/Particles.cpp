/*
 * Draws a particle system as textured, coloured quads through one multi drawer. A particle's index
 * is also its slot in the drawer's position, texture and colour arrays: a new particle gets its
 * texture quad, location updates write its corners and colour, and removal closes the hole. The
 * live particles thus fill the first slots, and `draw` can submit them as one range.
 */
#include "nxkit/ui/Particles.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ImageMultiDrawer.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"

#include <cmath>

Particles* Particles::alloc()
{
    return new Particles();
}

Particles* Particles::initWithTotalParticles(ResourceId quad, int32_t total)
{
    return initWithTotalParticlesAndQuad(quad, quad, total);
}

Particles* Particles::initWithTotalParticlesAndQuad(ResourceId first, ResourceId last, int32_t total)
{
    Texture2D* atlas = ImageResources::findLoadedTexture(first.getResource());
    // The low 16 bits of an id are the quad number, so 0x00030005 means quad 5. The atlas is
    // looked up from the first id alone, and both quad numbers are applied to it.
    return initWithTotalParticlesAndTextureQuads(atlas, static_cast<int32_t>(first.value & 0xFFFF), static_cast<int32_t>(last.value & 0xFFFF), total);
}

Particles* Particles::initWithTotalParticlesAndTexture(Texture2D* newTexture, int32_t total)
{
    // A null texture or one without quads yields the range 0 to -1, which the check in the next
    // initialiser rejects.
    const int32_t quads = newTexture ? newTexture->quadCapacity : 0;
    return initWithTotalParticlesAndTextureQuads(newTexture, 0, quads - 1, total);
}

Particles* Particles::initWithTotalParticlesAndTextureQuads(Texture2D* newTexture, int32_t first, int32_t last,
                                                            int32_t total)
{
    if (!newTexture || !newTexture->hasQuad(first) || !newTexture->hasQuad(last) || last < first) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Particles need a texture with quads %1 to %2", first,
                 last);
        // callers add the element all the same: it stays an empty one that emits and draws nothing
        ParticlesSystem::initWithTotalParticles(0);
        return nullptr;
    }
    if (!ParticlesSystem::initWithTotalParticles(total))
        return nullptr;
    drawer = new ImageMultiDrawerWithColors();
    // Sized from the base's totalParticles, so the base has to be initialised first.
    drawer->initWithTexture(newTexture, totalParticles);
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    texture = newTexture;
    texture->retain();
    firstQuad = first;
    lastQuad = last;
    return this;
}

// Texture and drawer are both null after a rejected initialisation, hence the tests.
void Particles::dealloc()
{
    if (texture)
        texture->release();
    if (drawer)
        drawer->release();
    BaseElement::dealloc();
}

void Particles::initParticle(Particle& particle)
{
    ParticlesSystem::initParticle(particle);
    // The + 1 makes the last quad part of the choice: with quads 4 to 6, randomBelow(3) gives 0 to
    // 2 and q is 4, 5 or 6.
    const int32_t q = firstQuad + static_cast<int32_t>(randomBelow(static_cast<uint32_t>(lastQuad - firstQuad + 1)));
    // Writes to slot particleCount, the first one past the live particles, so the count must not
    // yet include the new particle.
    drawer->setQuadCoords(texture->quadTexCoordsTable[static_cast<size_t>(q)], Quad2D{}, particleCount);
    particle.frameSize = texture->getQuadSize(q);
}

void Particles::updateParticleLocation(Particle& p, int32_t index)
{
    // Half the scaled size: a 20 x 10 frame with a size of 2 in both directions gives 20 and 10.
    // The corners lie that far from the centre and are then turned around it by an angle in
    // radians.
    const Vector h{p.frameSize.x * p.size.x * 0.5f, p.frameSize.y * p.size.y * 0.5f};
    const Vector c = p.position;
    const float cosine = std::cos(p.rotation);
    const float sine = std::sin(p.rotation);
    Quad2D corners{{{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x - h.x, c.y + h.y}, {c.x + h.x, c.y + h.y}}};
    for (Vector& corner : corners.corners)
        corner = rotateAroundPoint(corner, c, cosine, sine);
    drawer->positionQuads[static_cast<size_t>(index)] = corners;
    drawer->colors[static_cast<size_t>(index)] = p.color;
}

void Particles::particleRemoved(Particle& particle, int32_t index)
{
    (void)particle;
    // The count still includes the removed particle here. With 5 particles and index 1, slot 4 is
    // copied into slot 1; the particle list must be compacted in the same way, or quads and
    // particles no longer match.
    const size_t last = static_cast<size_t>(particleCount - 1);
    const size_t slot = static_cast<size_t>(index);
    if (slot == last)
        return;
    drawer->positionQuads[slot] = drawer->positionQuads[last];
    drawer->texCoordQuads[slot] = drawer->texCoordQuads[last];
    drawer->colors[slot] = drawer->colors[last];
}

void Particles::draw()
{
    // No drawer exists after a rejected initialisation.
    if (!drawer)
        return;
    preDraw();
    // Opens a batch of its own only when batching is wanted and no outer batch is already
    // collecting the quads.
    if (!batchDraw || inOuterBatch) {
        drawer->drawQuadRange(particleCount, 0, batchDraw);
    } else {
        beginDrawBatch();
        drawer->drawQuadRange(particleCount, 0, batchDraw);
        flushDrawBatch();
    }
    postDraw();
}
