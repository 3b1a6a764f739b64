/*
 * Keeps the map's content in one list per layer and draws from those lists, so the layer order
 * does not depend on the order of adding. Each add method records the element and also makes it a
 * child. Pages additionally get a batch group, which tells `drawList` when the current batch must
 * be flushed. Every element is checked against the window before it is drawn.
 */
#include "game/map/screen/CustomScrollableContainer.h"

#include "game/map/screen/GraphElement.h"
#include "game/map/screen/MissionsElement.h"
#include "nxkit/ui/DrawBatch.h"

#include <algorithm>

namespace {

// the seventh page is painted on its own atlas
constexpr int32_t kPagesOfFirstGroup = 6;

} // namespace

CustomScrollableContainer* CustomScrollableContainer::create()
{
    auto* container = new CustomScrollableContainer();
    container->batchGroups.max_load_factor(1.0f);
    container->autorelease();
    return container;
}

void CustomScrollableContainer::addToContent(std::vector<BaseElement*>& list, BaseElement* element)
{
    // A null is recorded too, so it counts in `nodeElementCount`; the drawing loops skip it.
    list.push_back(element);
    if (element)
        addChild(element);
}

void CustomScrollableContainer::addPage(std::vector<BaseElement*>& list, BaseElement* page, int32_t pageIndex)
{
    // Adding may change the anchors, so they are saved before and restored after. Unlike the other
    // add methods, this one needs a page that is not null.
    const int8_t anchor = page->anchor;
    const int8_t parentAnchor = page->parentAnchor;
    addToContent(list, page);
    page->setAnchors(anchor, parentAnchor);
    // `pageIndex` counts from 0: indices 0 to 5 give group 0, index 6 gives group 1.
    batchGroups[page] = pageIndex >= kPagesOfFirstGroup ? 1 : 0;
}

void CustomScrollableContainer::addBackground(BaseElement* page, int32_t pageIndex)
{
    addPage(backgrounds, page, pageIndex);
}

void CustomScrollableContainer::addForeground(BaseElement* page, int32_t pageIndex)
{
    addPage(foregrounds, page, pageIndex);
}

void CustomScrollableContainer::addLine(BaseElement* line)
{
    addToContent(lines, line);
}

void CustomScrollableContainer::addNodeElement(BaseElement* element)
{
    addToContent(nodeElements, element);
}

void CustomScrollableContainer::addGatesElement(GraphElement* element)
{
    gatesElements.push_back(element);
    if (element)
        addChild(element);
}

void CustomScrollableContainer::addLevelElement(GraphElement* element)
{
    levelElements.push_back(element);
    if (element)
        addChild(element);
}

void CustomScrollableContainer::addMissionsElement(MissionsElement* element)
{
    missionsElements.push_back(element);
    if (element)
        addChild(element);
}

void CustomScrollableContainer::addTopElement(BaseElement* element, bool keepParentAnchor)
{
    // Read before the adding, which may overwrite it; the element's own anchor is not restored.
    const int8_t parentAnchor = element ? element->parentAnchor : 0;
    addToContent(topElements, element);
    if (element && keepParentAnchor)
        element->setAnchors(element->anchor, parentAnchor);
}

bool CustomScrollableContainer::onTouchDown(const NX::Touch& touch)
{
    if (touch.id > 0)
        return false;
    return ScrollableContainer::onTouchDown(touch);
}

void CustomScrollableContainer::beginBatch()
{
    beginDrawBatch();
}

void CustomScrollableContainer::flushBatch()
{
    flushDrawBatch();
}

bool CustomScrollableContainer::isShown(BaseElement* element) const
{
    // The comparisons below use `drawX` and `drawY`, so these are refreshed first.
    element->calculateDrawPosition(false);
    if (!element->visible)
        return false;
    // With a window from 0 to 100, an element starting at 100 is still drawn and one starting at
    // 101 is not.
    return element->drawX <= drawX + width && drawX <= element->drawX + element->width &&
           element->drawY <= drawY + height && drawY <= element->drawY + element->height;
}

void CustomScrollableContainer::drawList(const std::vector<BaseElement*>& list, int32_t& group)
{
    for (BaseElement* element : list) {
        if (!element || !isShown(element))
            continue;
        const auto found = batchGroups.find(element);
        // Only a change of group breaks the batch: pages of groups 0, 0, 1 cause one flush, before
        // the third. Elements without an entry stay in the current batch, and culled pages never
        // cause a switch. `group` is a reference, so the caller knows which group the open batch
        // belongs to.
        if (found != batchGroups.end() && found->second != group) {
            flushBatch();
            beginBatch();
            group = found->second;
        }
        element->draw();
    }
}

// Called twice for the same list, with layer 0 for the bodies and layer 1 for the labels, so that
// no body covers a neighbour's label.
void CustomScrollableContainer::drawNodeLayer(const std::vector<GraphElement*>& list, int32_t layer)
{
    for (GraphElement* element : list) {
        if (element && isShown(element))
            element->drawLayer(layer);
    }
}

void CustomScrollableContainer::drawMissionsLayer(bool markerLayer)
{
    for (MissionsElement* element : missionsElements) {
        if (element && isShown(element))
            element->drawLayer(markerLayer);
    }
}

void CustomScrollableContainer::drawContent()
{
    int32_t group = 0;
    beginBatch();
    drawList(backgrounds, group);
    flushBatch();
    // lines draw their own untextured triangles
    int32_t noGroup = 0;
    // Lines have no entry in `batchGroups`, so this pass opens no batch.
    drawList(lines, noGroup);
    // The backgrounds may have ended in group 1, so the count starts again with the new batch.
    group = 0;
    beginBatch();
    drawList(foregrounds, group);
    flushBatch();
    // node bodies go on in the pages' last group
    beginBatch();
    drawList(nodeElements, group);
    drawMissionsLayer(false);
    drawNodeLayer(gatesElements, 0);
    drawNodeLayer(levelElements, 0);
    flushBatch();
    // labels above every body
    drawNodeLayer(gatesElements, 1);
    // From here on no batch is open: labels, then the missions' markers, then the top elements,
    // which have no group of their own and so start none.
    drawNodeLayer(levelElements, 1);
    drawMissionsLayer(true);
    drawList(topElements, group);
}

bool CustomScrollableContainer::isTopElement(const BaseElement* element) const
{
    return std::find(topElements.begin(), topElements.end(), element) != topElements.end();
}
