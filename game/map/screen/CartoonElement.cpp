#include "game/map/screen/CartoonElement.h"

#include "game/map/CartoonNode.h"
#include "nxbuild_generated/ResourceDefinitions.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kPictures = 7;

} // namespace

int32_t CartoonElement::pictureOf(const std::string& cartoonType)
{
    const size_t underscore = cartoonType.find('_');
    if (underscore == std::string::npos)
        return 0;
    const int32_t number = std::atoi(cartoonType.c_str() + underscore + 1);
    return number >= 1 && number <= kPictures ? number - 1 : 0;
}

CartoonElement* CartoonElement::createForNode(CartoonNode* node)
{
    auto* element = new CartoonElement();
    element->BaseElement::init();
    element->addPicture(IMG_MAP_ASSETS_cartoons_idle);
    // the episode pictures follow one another in the atlas
    const int32_t first = static_cast<int32_t>(IMG_MAP_ASSETS_cartoons_helicopter.value % 65536);
    element->addPicture(ResourceId{IMG_MAP_ASSETS, first + pictureOf(node->getCartoonType())});
    element->placeOn(node);
    element->autorelease();
    return element;
}
