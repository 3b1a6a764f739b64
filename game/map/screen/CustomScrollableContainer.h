#pragma once

#include "nxkit/ui/ScrollableContainer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GraphElement;
class MissionsElement;

/// The map's scroll container: draws its content in fixed layers (page backs, lines, page
/// fronts, node bodies, node labels, the top elements), skips what lies outside the window,
/// and groups the textured layers into batches that change only with the batch group. Only
/// the first finger scrolls. The lists do not retain: the content owns the elements.
class CustomScrollableContainer : public ScrollableContainer {
public:
    /// Allocated and autoreleased; the caller runs `initWithViewSize`.
    static CustomScrollableContainer* create();
    const char* className() const override { return "CustomScrollableContainer"; }

    /// Pages keep their own anchors; the seventh page has batch group 1, the others 0.
    void addBackground(BaseElement* page, int32_t pageIndex);
    void addForeground(BaseElement* page, int32_t pageIndex);
    void addLine(BaseElement* line);
    void addNodeElement(BaseElement* element);
    void addGatesElement(GraphElement* element);
    void addLevelElement(GraphElement* element);
    /// Its timer is drawn in a pass of its own, above the level and gate elements.
    void addMissionsElement(MissionsElement* element);
    /// keepParentAnchor: the element keeps its parent anchor across the adding.
    void addTopElement(BaseElement* element, bool keepParentAnchor);

    /// A second finger is refused: only touches of id 0 or below scroll or reach the nodes.
    bool onTouchDown(const NX::Touch& touch) override;
    /// The layers in their order, each culled and batched.
    void drawContent() override;

    size_t nodeElementCount() const { return nodeElements.size(); }
    /// Drawn in the last layer, over every node.
    bool isTopElement(const BaseElement* element) const;

protected:
    CustomScrollableContainer() = default;
    /// The batch calls, apart so that a test can record them.
    virtual void beginBatch();
    virtual void flushBatch();

private:
    /// Visible and overlapping the window, touching edges included.
    bool isShown(BaseElement* element) const;
    void drawList(const std::vector<BaseElement*>& list, int32_t& group);
    void drawNodeLayer(const std::vector<GraphElement*>& list, int32_t layer);
    void drawMissionsLayer(bool markerLayer);
    void addPage(std::vector<BaseElement*>& list, BaseElement* page, int32_t pageIndex);
    void addToContent(std::vector<BaseElement*>& list, BaseElement* element);

    std::vector<BaseElement*> backgrounds;
    std::vector<BaseElement*> foregrounds;
    std::vector<BaseElement*> lines;
    std::vector<BaseElement*> nodeElements;
    std::vector<GraphElement*> gatesElements;
    std::vector<GraphElement*> levelElements;
    std::vector<MissionsElement*> missionsElements;
    std::vector<BaseElement*> topElements;
    std::unordered_map<const BaseElement*, int32_t> batchGroups;
};
