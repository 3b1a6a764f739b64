/*
 * Builds strips of identical pieces and slides them. addLayer() records where each holder sits
 * among the children, and move() finds it again by that index, so the holders must keep their
 * indices.
 */
#include "game/widgets/ParallaxElementMover.h"

#include <deque>

ParallaxElementMover* ParallaxElementMover::create()
{
    auto* mover = new ParallaxElementMover();
    mover->init();
    mover->autorelease();
    return mover;
}

void ParallaxElementMover::addLayer(BaseElement* element, float speed, float overlap)
{
    BaseElement* holder = BaseElement::create();
    const int32_t index = addChild(holder);
    layers.push_back(Layer{index, speed, overlap});
    holder->setSize(width, height);
    holder->setAnchors(LEFT | TOP, LEFT | TOP);

    std::deque<BaseElement*> strip{element};
    // The strip holds its own reference to every piece. Without it, taking the element from its
    // old parent could free it before the holder has it.
    element->retain();
    // a piece no wider than the overlap would never cover anything
    const bool advances = drawnWidth(element) > overlap;
    // Puts copies on the left until the strip starts at or before 0: an element at 150, 100 wide
    // with overlap 10, gets copies at 60 and -30.
    while (advances && strip.front()->x > 0.0f) {
        BaseElement* left = strip.front();
        BaseElement* piece = element->copy(true, true, false);
        piece->retain();
        piece->x = left->x - drawnWidth(left) + overlap;
        strip.push_front(piece);
    }
    const float pieceWidth = drawnWidth(element);
    float covered = pieceWidth;
    do {
        BaseElement* right = strip.back();
        BaseElement* piece = element->copy(true, true, false);
        piece->retain();
        piece->x = right->x + drawnWidth(right) - overlap;
        strip.push_back(piece);
        covered += pieceWidth;
    } while (advances && covered < width);
    for (BaseElement* piece : strip) {
        if (piece->parent)
            piece->parent->removeChild(piece);
        holder->addChild(piece);
        piece->release();
    }
}

void ParallaxElementMover::move(float step)
{
    for (const Layer& layer : layers) {
        BaseElement* holder = getChild(layer.childIndex);
        if (!holder || holder->childrenCount() == 0)
            continue;
        BaseElement* first = holder->getChild(0);
        BaseElement* last = holder->getChild(holder->childrenCount() - 1);
        holder->x += layer.speed * step;
        // Neighbours repeat every piece width less the overlap, so a shift by that amount shows
        // the same picture.
        if (last->x + holder->x + drawnWidth(last) - layer.overlap < holder->width)
            holder->x += drawnWidth(last) - layer.overlap;
        if (layer.overlap + first->x + holder->x > 0.0f)
            holder->x -= drawnWidth(first) - layer.overlap;
    }
}
