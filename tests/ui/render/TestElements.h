#pragma once

// Elements for render tests: one that shows a texture through the element
// tree's pre-draw and post-draw (blending, transform, colour), and a parent
// that may batch its children.

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/Texture2D.h"

class TextureElement : public BaseElement {
public:
    static TextureElement* create(Texture2D* texture)
    {
        auto* element = new TextureElement();
        element->init();
        element->texture = texture;
        texture->retain();
        element->setSize(texture->contentWidth, texture->contentHeight);
        element->autorelease();
        return element;
    }
    void dealloc() override
    {
        texture->release();
        BaseElement::dealloc();
    }
    void draw() override
    {
        preDraw();
        texture->drawAtPoint(false, drawX, drawY);
        postDraw();
    }
    Texture2D* texture = nullptr;
};

class BatchingElement : public BaseElement {
public:
    static BatchingElement* create()
    {
        auto* element = new BatchingElement();
        element->init();
        element->autorelease();
        return element;
    }
    void draw() override
    {
        if (batched)
            beginDrawBatch();
        BaseElement::draw();
        if (batched)
            flushDrawBatch();
    }
    bool batched = false;
};
