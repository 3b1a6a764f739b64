/*
 * Builds an element from three layers added in a fixed order: bottom, content, top. Copying
 * depends on that order, because a copy finds its own layers by child index.
 */
#include "game/elements/SandwichElement.h"

#include "nxkit/core/ZArray.h"

SandwichElement* SandwichElement::create(BaseElement* content)
{
    auto* sandwich = new SandwichElement();
    sandwich->initWith(content);
    sandwich->autorelease();
    return sandwich;
}

SandwichElement* SandwichElement::initWith(BaseElement* content)
{
    setup(content);
    m_content = content;
    return this;
}

void SandwichElement::setup(BaseElement* content)
{
    BaseElement::init();
    m_bottom = BaseElement::create();
    m_top = BaseElement::create();
    for (BaseElement* layer : {m_bottom, m_top, static_cast<BaseElement*>(this)}) {
        layer->anchor = content->anchor;
        layer->parentAnchor = content->parentAnchor;
        layer->width = content->width;
        layer->height = content->height;
    }
    addChild(m_bottom);
    addChild(content);
    addChild(m_top);
}

BaseElement* SandwichElement::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    auto* target = new SandwichElement();
    // Not setup(): the layers of a copy arrive as copied children, and setup() would add a second
    // bottom and top before them.
    target->BaseElement::init();
    target->autorelease();
    copyInto(target, copyChildren, copyTimelines, timelineArgument);
    return target;
}

void SandwichElement::copyInto(SandwichElement* target, bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    copyPropertiesTo(this, target, copyChildren, copyTimelines, timelineArgument);
    ZArray<BaseElement>* layers = target->children;
    // The layers must be the target's own children, not this element's. A target without children,
    // as when they are not copied, gets null pointers here.
    target->m_bottom = layers && layers->count() > 0 ? layers->objectAtIndex(0) : nullptr;
    target->m_content = layers && layers->count() > 1 ? layers->objectAtIndex(1) : nullptr;
    target->m_top = layers && layers->count() > 2 ? layers->objectAtIndex(2) : nullptr;
}
