#pragma once

/// What the map screen shows of a node. A node with a view lets it play the node's opening (a
/// level breaking open, a gate opening, a chest appearing); the view tells the node when it is
/// over. A node without one finishes at once.
class NodeView {
public:
    virtual ~NodeView() = default;
    virtual void playOpening() = 0;
};
