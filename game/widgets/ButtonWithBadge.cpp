/*
 * Wraps a round icon button and swaps it for a fresh one whenever the images change. `init` stores
 * the delegate and id, which `setImages` hands to each new inner button, so it has to run first.
 * The badge hangs under the button's icon, not under this element, and so goes away with the
 * button it was made for.
 */
#include "game/widgets/ButtonWithBadge.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int8_t kButtonWithBadgeTopLeft = BaseElement::LEFT | BaseElement::TOP;

/// The badge where the art puts it on the icon, its text scaled to the badge's text area.
void addBadge(BaseElement* icon, ResourceId iconQuad, ResourceId badge, ZString* text)
{
    Image* image = Image::createWithQuad(badge);
    image->setAnchors(kButtonWithBadgeTopLeft, kButtonWithBadgeTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(image, iconQuad, badge);
    icon->addChild(image);
    Text* label = Text::createWithFontAndString(FNT_BIG_FONT, text);
    if (!label)
        return;
    label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    const float area = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_M_notification_area).y;
    // The scale works both ways: an area 30 high and a label 60 high give 0.5, a label 15 high
    // gives 2. A label without height keeps its scale, which avoids dividing by zero.
    if (label->height > 0.0f)
        label->setScale(area / label->height);
    image->addChild(label);
}

} // namespace

ButtonWithBadge* ButtonWithBadge::init(ButtonDelegate* delegate, int32_t id)
{
    if (!BaseElement::init())
        return nullptr;
    innerDelegate = delegate;
    buttonId = id;
    return this;
}

void ButtonWithBadge::setImages(ResourceId icon, ResourceId badge, ZString* text)
{
    if (innerButton) {
        // Disabled at once, because the old button is only flagged here and not detached.
        innerButton->setEnabled(false);
        innerButton->markedForRemoval = true;
    }
    innerButton = createIconButton(icon, buttonId, innerDelegate);
    // laid over this element, wherever its owner places it
    innerButton->setAnchors(kButtonWithBadgeTopLeft, kButtonWithBadgeTopLeft);
    addChild(innerButton);
    setSize(innerButton->width, innerButton->height);
    BaseElement* iconImage = innerButton->getChildWithName(ZString::createWithUtf8("icon"));
    if (text && badge.value != -1 && iconImage)
        addBadge(iconImage, icon, badge, text);
}
