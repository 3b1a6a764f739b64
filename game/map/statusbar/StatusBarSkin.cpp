/*
 * Supplies the shared plate and wraps an indicator's content in an animated button. The content
 * becomes a child of a named part inside the animation, so it moves with that part, and the button
 * is built around the whole skin.
 */
#include "game/map/statusbar/StatusBarSkin.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace StatusBarSkin {

HorizontallyStretchableImage* createPlate()
{
    return HorizontallyStretchableImage::createWithResource(
        IMG_STORE_F2P_RIBBONS_coins_bck_side, IMG_STORE_F2P_RIBBONS_coins_bck_tile, IMG_STORE_F2P_RIBBONS_coins_bck_side);
}

float height()
{
    return Image::getQuadSize(IMG_MAP_COMMON_coins_bck_tile).y + 18.0f;
}

BaseElement* createButton(BaseElement* content, int32_t buttonId, ButtonDelegate* delegate, float width, float height,
                          int8_t anchor, bool mirrored)
{
    FlashAnimation* skin = createAnimationParts(FL_MAP_COMMON_ANIMATION, {0, 1});
    BaseElement* holder = skin ? skin->getChildWithName(ZString::createWithUtf8("_currency")) : nullptr;
    // Either piece missing gives back the bare content, with no anchors, size or delegate set
    // here, so a caller can't assume the result is a button.
    if (!skin || !holder) {
        // without the map's animation the indicator still works, as a plain one
        NX3::log(NX3::LogLevel::Warning, "StatusBar", "No button skin for indicator %1", buttonId);
        return content;
    }
    const int8_t vertical = BaseElement::VCENTER;
    content->setAnchors(BaseElement::LEFT | vertical, BaseElement::LEFT | vertical);
    holder->addChild(content);
    if (mirrored) {
        skin->scaleX = -1.0f;
        // The content sits inside the flipped skin, so a second flip cancels the first (-1 × -1 =
        // 1) and its figures read the right way round.
        content->scaleX = -1.0f;
    }
    AnimatedButtonEx* button = AnimatedButtonEx::create(skin, nullptr, 0, 1, buttonId);
    button->delegate = delegate;
    button->setSize(width, height);
    button->setAnchors(anchor, anchor);
    // Keeps the horizontal half of the anchor: LEFT | TOP places the button at the top left, but
    // the skin at LEFT | VCENTER within it.
    const int8_t side = anchor & (BaseElement::LEFT | BaseElement::RIGHT);
    skin->setAnchors(side | vertical, side | vertical);
    return button;
}

} // namespace StatusBarSkin
