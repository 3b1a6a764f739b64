/*
 * Builds a store screen's list in layers: a stretched shadow picture at the back, the scroll
 * container over it, and an edge picture across the top and bottom borders. The elements stand in
 * one vertical box, which the container scrolls. initWith has to run before the scroll offset is
 * set, because it creates the container.
 */
#include "game/store/screen/StoreF2pItemsList.h"

#include "game/widgets/CategoryScrollableContainer.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

StoreF2pItemsList* StoreF2pItemsList::initWith(const std::vector<BaseElement*>& elements, float width, float height,
                                               float spacing, float top, float bottom)
{
    init();
    setSize(width, height);
    VBox* box = VBox::alloc();
    box->initWithAlign(HCENTER, spacing, width);
    box->addChild(BaseElement::createWithSize(width, top));
    for (BaseElement* element : elements)
        box->addChild(element);
    box->addChild(BaseElement::createWithSize(width, bottom));
    column = box;

    container = CategoryScrollableContainer::alloc();
    container->initWithViewSize(box, width, height);
    container->setAnchors(LEFT | TOP, LEFT | TOP);

    Image* background = Image::createWithQuad(IMG_STORE_F2P_list_shadow);
    background->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // The pivot moves from the middle to the top edge, so the scale below stretches the picture
    // downwards from the list's top. A 100 x 50 picture in a 400 x 300 list gets scales 4 and 6.
    background->setRotationCenter(0.0f, -background->height / 2.0f);
    if (background->width > 0.0f && background->height > 0.0f)
        background->setScale(width / background->width, height / background->height);
    addChild(background);
    addChild(container);

    Image* topEdge = Image::createWithQuad(IMG_STORE_F2P_list_edge);
    topEdge->setAnchors(HCENTER | TOP, HCENTER | TOP);
    topEdge->y -= topEdge->height / 2.0f;
    // Both edges use the same picture, so the top one is turned upside down.
    topEdge->scaleY = -1.0f;
    addChild(topEdge);
    Image* bottomEdge = Image::createWithQuad(IMG_STORE_F2P_list_edge);
    bottomEdge->setAnchors(HCENTER | BOTTOM, HCENTER | BOTTOM);
    bottomEdge->y += bottomEdge->height / 2.0f;
    addChild(bottomEdge);
    return this;
}

void StoreF2pItemsList::dealloc()
{
    // Gives back the reference kept since alloc; the one addChild took is the child list's own.
    if (container)
        container->release();
    container = nullptr;
    BaseElement::dealloc();
}

void StoreF2pItemsList::setInitialScrollOffset(float offset)
{
    container->initialScrollOffset = offset;
}
