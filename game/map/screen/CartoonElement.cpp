/*
 * Assembles a cartoon's small screen: the flash artwork, the episode picture hung inside its
 * `_screen` part, and a button that wraps the artwork and passes presses to the node. The node
 * pointer is kept for those presses, so the node has to live as long as they can arrive. When the
 * artwork has no `_screen`, no button is made and all three getters return null.
 */
#include "game/map/screen/CartoonElement.h"

#include "game/map/CartoonNode.h"
#include "game/map/screen/MapTimelines.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

#include <string>

namespace {

constexpr int32_t kCartoonPictures = 7;

} // namespace

int32_t CartoonElement::pictureOf(const std::string& cartoonType)
{
    // The whole string must match: "type_3" gives 2, while "type_8" and "type_03" give -1.
    for (int32_t i = 0; i < kCartoonPictures; ++i) {
        if (cartoonType == "type_" + std::to_string(i + 1))
            return i;
    }
    return -1;
}

CartoonElement* CartoonElement::createForNode(CartoonNode* node)
{
    auto* element = new CartoonElement();
    element->build(node);
    element->autorelease();
    return element;
}

void CartoonElement::build(CartoonNode* cartoonNode)
{
    BaseElement::init();
    node = cartoonNode;
    // The idle picture serves only as a measure here; the button later takes the same size.
    if (Image* frame = Image::createWithQuad(IMG_MAP_ASSETS_cartoons_idle))
        setSize(frame->width, frame->height);
    placeOn(node);
    artwork = createAnimationParts(FL_MAP_SOLO_ELEMENTS, {kIdleTimeline, kPressedTimeline, kReleasedTimeline});
    BaseElement* screen = artwork ? artwork->getChildWithName(ZString::createWithUtf8("_screen")) : nullptr;
    if (!screen) {
        NX3::log(NX3::LogLevel::Warning, "Map", "the solo elements' file has no cartoon screen: cartoon %1 is not drawn",
                 node->getNumber());
        // The artwork has not been added as a child yet, so clearing the pointer leaves the
        // element empty.
        artwork = nullptr;
        return;
    }
    artwork->setTimelineLoopTypeForClip(kIdleTimeline, Timeline::TIMELINE_REPLAY);
    // the episode pictures follow one another in the atlas
    if (const int32_t index = pictureOf(node->getCartoonType()); index >= 0) {
        // The low 16 bits hold the quad's index within its atlas. For "type_3" the picture is quad
        // `first + 2`.
        const int32_t first = static_cast<int32_t>(IMG_MAP_ASSETS_cartoons_helicopter.value % 65536);
        picture = createCentredImage(ResourceId {IMG_MAP_ASSETS, first + index});
        if (picture)
            screen->addChild(picture);
    }
    button = AnimatedButtonEx::createWithTag(artwork, nullptr, kPressedTimeline, kIdleTimeline, kReleasedTimeline, 0);
    button->delegate = this;
    button->setSize(width, height);
    button->setAnchorAndParentAnchor(CENTER);
    addChild(button);
    artwork->setAnchorAndParentAnchor(CENTER);
    artwork->playTimeline(kIdleTimeline);
}

void CartoonElement::onButtonPressed(int32_t)
{
    node->onPressed();
}
