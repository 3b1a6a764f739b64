#pragma once

#include "game/map/screen/MapNodeElement.h"

class CartoonNode;

/// A cartoon on the map: a small screen showing the picture of its episode.
class CartoonElement : public MapNodeElement {
public:
    static CartoonElement* createForNode(CartoonNode* node);
    const char* className() const override { return "CartoonElement"; }
    /// The picture index (0 to 6) of a "type_N" art type; 0 for others.
    static int32_t pictureOf(const std::string& cartoonType);

private:
    CartoonElement() = default;
};
