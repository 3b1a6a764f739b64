#pragma once

#include "game/map/screen/GraphElement.h"
#include "nxkit/ui/ButtonDelegate.h"

class AnimatedButtonEx;
class CartoonNode;
class FlashAnimation;

/// A cartoon on the map: a small screen showing the picture of its episode, idling in a loop. A press of the
/// screen is the node's press.
class CartoonElement : public GraphElement, public ButtonDelegate {
public:
    static CartoonElement* createForNode(CartoonNode* node);
    const char* className() const override { return "CartoonElement"; }
    /// The picture index (0 to 6) of an art type "type_1" to "type_7"; -1 for any other, which shows no picture.
    static int32_t pictureOf(const std::string& cartoonType);

    void onButtonPressed(int32_t buttonId) override;

    AnimatedButtonEx* getButton() const { return button; }
    FlashAnimation* getArtwork() const { return artwork; }
    /// The episode's picture in the screen; null for an unlisted type.
    BaseElement* getPicture() const { return picture; }

    static constexpr int32_t kIdleTimeline = 1;
    static constexpr int32_t kPressedTimeline = 3;
    static constexpr int32_t kReleasedTimeline = 4;

private:
    CartoonElement() = default;
    void build(CartoonNode* cartoonNode);

    CartoonNode* node = nullptr;
    FlashAnimation* artwork = nullptr;
    AnimatedButtonEx* button = nullptr;
    BaseElement* picture = nullptr;
};
