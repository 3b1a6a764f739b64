/*
 * Shows particles as child elements, each copied from a randomly chosen prototype. Init copies the
 * prototypes and then fills the spare pool with one copy per particle. From there the base class
 * drives it: addParticle calls initParticle, which attaches an element as a child, and
 * updateParticleLocation writes a record's state into the child at the same index. Elements leave
 * the spare pool and none return to it, so once it is empty each further particle costs a fresh
 * copy.
 */
#include "nxkit/ui/ParticlesBaseElement.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ZArrayOps.h"

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

} // namespace

ParticlesBaseElement* ParticlesBaseElement::alloc()
{
    return new ParticlesBaseElement();
}

ParticlesBaseElement* ParticlesBaseElement::initWithTotalParticles(int32_t total)
{
    if (!ParticlesSystem::initWithTotalParticles(total))
        return nullptr;
    // The base init has turned a negative total into 0, so the cast cannot wrap to a huge
    // capacity.
    setChildrenArray((new ZArray<BaseElement>())->initWithCapacity(static_cast<uint64_t>(totalParticles)));
    return this;
}

ParticlesBaseElement* ParticlesBaseElement::initWithPrototypes(BaseElement* const* items, int32_t count,
                                                               int32_t total)
{
    if (!initWithTotalParticles(total))
        return nullptr;
    prototypes = (new ZArray<BaseElement>())->init();
    for (int32_t i = 0; i < count; ++i) {
        if (items[i])
            prototypes->addObject(items[i]->copy(true, true, false));
    }
    prototypeCount = prototypes->count();
    // randomBelow(0) returns 0, so without this check copyRandomPrototype would ask an empty array
    // for its first item. A null list and a list holding only nulls both end here.
    if (prototypeCount == 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Particle elements need a prototype");
        return nullptr;
    }
    for (int32_t i = 0; i < totalParticles; ++i) {
        BaseElement* spare = copyRandomPrototype();
        spare->retain();
        pool.push_back(spare);
    }
    return this;
}

ParticlesBaseElement* ParticlesBaseElement::initWithTotalParticlesAndElement(BaseElement* prototype, int32_t total)
{
    return initWithPrototypes(&prototype, 1, total);
}

ParticlesBaseElement* ParticlesBaseElement::initWithTotalParticlesAndElements(ZArray<BaseElement>* newPrototypes,
                                                                              int32_t total)
{
    const int32_t count = newPrototypes ? newPrototypes->count() : 0;
    return initWithPrototypes(newPrototypes ? newPrototypes->items : nullptr, count, total);
}

void ParticlesBaseElement::dealloc()
{
    // Covers just the spares not yet handed out; takeElement has already given up the pool's count
    // on the others.
    for (BaseElement* spare : pool)
        spare->release();
    pool.clear();
    if (prototypes)
        prototypes->release();
    BaseElement::dealloc();
}

BaseElement* ParticlesBaseElement::copyRandomPrototype()
{
    const int32_t index = static_cast<int32_t>(randomBelow(static_cast<uint32_t>(prototypeCount)));
    BaseElement* element = prototypes->objectAtIndex(index)->copy(true, true, false);
    element->parent = this;
    return element;
}

BaseElement* ParticlesBaseElement::takeElement()
{
    if (pool.empty())
        return copyRandomPrototype();
    BaseElement* element = pool.back();
    pool.pop_back();
    // The pool's count passes to the autorelease pool; the children array retains it next.
    element->autorelease();
    return element;
}

void ParticlesBaseElement::initParticle(Particle& particle)
{
    BaseElement* element = takeElement();
    // addParticle raises particleCount only after this call, so here it is still the new record's
    // slot and the child gets the same index.
    BaseElement::addChildWithIndex(element, particleCount);
    ParticlesSystem::initParticle(particle);
    particle.frameSize = Vector{element->width, element->height};
}

void ParticlesBaseElement::updateParticleLocation(Particle& particle, int32_t index)
{
    BaseElement* element = getChild(index);
    if (!element)
        return;
    // Records hold radians and elements degrees: 1.5708 becomes about 90.
    element->rotation = particle.rotation * kDegreesPerRadian;
    element->x = particle.position.x;
    element->y = particle.position.y;
    element->color = particle.color;
    // A particle's size acts as a scale factor: 1 shows the element at its own width, 0.5 at half.
    element->scaleX = particle.size.x;
    element->scaleY = particle.size.y;
}

void ParticlesBaseElement::particleRemoved(Particle& particle, int32_t index)
{
    (void)particle;
    zArrayRemoveShifting(children, index);
}

void ParticlesBaseElement::draw()
{
    drawBaseElementBatched(this, batchDraw);
}
