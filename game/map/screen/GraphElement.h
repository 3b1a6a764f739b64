#pragma once

#include "game/map/NodeView.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class GraphNode;

/// The element of one map node. The map draws its bodies (layer 0) in texture batches and its
/// labels (layer 1) after every body, so that no neighbouring node covers a label.
class GraphElement : public BaseElement, public NodeView {
public:
    /// A plain path point's element: centred on the point, drawing nothing. Autoreleased.
    static GraphElement* createOn(GraphNode* node);
    const char* className() const override { return "GraphElement"; }
    /// Layer 0 is the whole element unless a subclass splits off its labels.
    virtual void drawLayer(int32_t layer)
    {
        if (layer == 0)
            draw();
    }
    /// Nodes without an opening of their own have nothing to play.
    void playOpening() override { }

protected:
    /// Centred on the node's place in the map; the node's view from now on.
    void placeOn(GraphNode* node);
    /// Centred on the node's place in the map.
    void centreOn(GraphNode* node);
    /// A centred picture of the quad, added, the element grown to hold it; null (nothing added)
    /// while its atlas is not loaded.
    BaseElement* addPicture(ResourceId quad);
};
